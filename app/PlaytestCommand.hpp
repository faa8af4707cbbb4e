#pragma once
// rebound playtest FILE... [--seeds N] [--both-parts] [--json] [--all] [--jobs J]: plays N autoplay
// matches of each template (seeds 1 to N; with --both-parts each seed as part 1 and as part 2), each in a
// process of its own, as many at once as the machine has cores (or J), and prints one row per template:
// matches, wins and goals of each side, the mean match length, ties past 0:00, stalemates (60 s of play
// without a goal), balls off the pitch, and how often portals, bombs, fireballs and helpers came into play.
// --all takes every template the level manager lists. Returns 0; 1 when a template has faults or a match
// could not be played; 2 when the assets folder cannot be found.

#include "app/Options.hpp"

int run_playtest(const Options& options);

// One match of a playtest, in this process: the --test-level template from kick-off to its result
// (at most ten minutes of play), its counts printed as one JSON line on stdout.
int run_playtest_match(const Options& options);
