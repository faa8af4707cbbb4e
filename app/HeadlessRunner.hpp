#pragma once
// Runs frames of exactly 1/60 s, as fast as the machine allows, until the session is done.

#include "app/Runner.hpp"

class HeadlessRunner final : public Runner {
public:
    int run(Session& session) override;
};
