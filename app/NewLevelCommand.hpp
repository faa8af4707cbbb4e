#pragma once
// rebound new-level NAME [--from TEMPLATE] [--list]: writes levels/NAME.json in the assets folder, a level
// that validates strict and plays at once: the arena, the characters and the ball from the rigs and one
// block to start from, or a copy of TEMPLATE under the new name. With --list it is added to the end of the
// level manager's `levels` in scenes/game.json. Returns 0; 1 when the file exists or cannot be written, or
// the list cannot be changed; 2 when the assets folder cannot be found.

#include "app/Options.hpp"

int run_new_level(const Options& options);
