#include "app/Runner.hpp"

#include "app/HeadlessRunner.hpp"

#include <cstdio>

std::unique_ptr<Runner> make_runner(const Options& options) {
    if (!options.headless)
        std::fprintf(stderr, "rebound: this build has no window; running headless\n");
    return std::make_unique<HeadlessRunner>();
}
