#pragma once
// rebound components [--markdown]: the names of the components data files may name, one a line; with
// --markdown the whole reference, as docs/components.md holds it. Returns 0.

#include "app/Options.hpp"

int run_components(const Options& options);
