#pragma once
// The run for a window that could not be opened: headless frames of 1/60 s, as many as --frames asks or
// a headless run's default, the autoplay bot playing (unless a script does), with the match printed on
// stdout as it goes. It first says on stderr, in one line, why there is no window.

#include "app/Runner.hpp"

#include <string>

class FallbackRunner final : public Runner {
public:
    explicit FallbackRunner(std::string why) : m_why(std::move(why)) {}
    int run(Session& session) override;

private:
    std::string m_why; // the window's one-line error
};
