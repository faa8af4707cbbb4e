/*
 * Picks the runner: headless if asked for, else a window, else a fallback that is given the reason
 * no window opened.
 */
#include "app/Runner.hpp"

#include "app/FallbackRunner.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/WindowedRunner.hpp"

std::unique_ptr<Runner> make_runner(const Options& options) {
    if (options.headless)
        return std::make_unique<HeadlessRunner>();
    std::string error;
    if (auto windowed = WindowedRunner::open(options, error))
        return windowed;
    return std::make_unique<FallbackRunner>(std::move(error));
}
