#pragma once
// rebound view FILE: a top-down window of a level template or scene, redrawn whenever the file changes;
// faults are shown in the window instead of the plan. --frames N closes it after N frames, --screenshot
// writes the last frame. Returns 0; 2 when the file or the assets folder cannot be had; 1 when no window
// can be opened or the picture cannot be written.

#include "app/Options.hpp"

int run_view(const Options& options);
