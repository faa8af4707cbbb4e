#pragma once
// rebound validate [PATH...]: prints every fault of the data files, one per line, and returns 1; or
// prints "N files ok" and returns 0. Returns 2 when the assets folder cannot be found.

#include "app/Options.hpp"

int run_validate(const Options& options);
