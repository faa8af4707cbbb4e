#pragma once
// Runs frames of exactly 1/60 s, as fast as the machine allows, until the session is done. When the
// autoplay bot plays, the match is printed on stdout as it goes, as nobody watches a screen.

#include "app/Runner.hpp"

class HeadlessRunner final : public Runner {
public:
    int run(Session& session) override;
};
