#pragma once
// The game's look table: the names its scenes give the presentation's motions (the characters'
// animator parameters and triggers, the banner's triggers, texts and timing, the tutorial hand's bool,
// the bouncing props' triggers), how each of its sprite names is painted (the tutorial's hands, the
// opponents' flags, the HUD's pills) and what each of its particle effects shows (confetti, smoke, the
// ball's fireball...). The app hands it to the presentation.

#include "platform/graphics/LookTable.hpp"

engine::LookTable game_looks();
