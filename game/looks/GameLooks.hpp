#pragma once
// The game's look table: the names its scenes give the presentation's motions (the characters'
// animator parameters and triggers, the banner's triggers, texts and timing, the tutorial hand's bool,
// the bouncing props' triggers). The app hands it to the presentation.

#include "platform/graphics/LookTable.hpp"

engine::LookTable game_looks();
