#pragma once
// Whether this run shows first-time cards: a window does; a headless run only when asked
// (--first-time-cards), so scripted runs and tests keep their frames and their store as they were.

#include "platform/core/System.hpp"

class FirstTimeCardsSwitch final : public engine::System {
public:
    using System::System;

    bool on = false;
};
