#pragma once
// rebound levels: the level manager's templates in play order (regular levels, then the tutorial steps)
// with their index, file, name, goals to win and what each holds (helpers, bombs, portals, moving
// obstacles); then the template files under levels/ and tutorial/ that no list names. Returns 0, 1 when
// a list or template does not load, 2 when the assets folder cannot be found.

#include "app/Options.hpp"

int run_levels(const Options& options);
