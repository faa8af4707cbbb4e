// These tests draw in their own process. In a sanitizer build the process restarts itself once, before
// any test, with the settings GL needs (see VirtualDisplay.hpp), since the sanitizer reads its settings
// only at start-up.

#include "support/VirtualDisplay.hpp"

#if defined(__SANITIZE_ADDRESS__)

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

__attribute__((constructor)) void restart_with_gl_sanitizer_options() {
    const char* current = std::getenv("ASAN_OPTIONS");
    const std::string options = current ? current : "";
    const std::string wanted = test::gl_sanitizer_options;
    if (options.size() >= wanted.size() &&
        options.compare(options.size() - wanted.size(), wanted.size(), wanted) == 0)
        return;
    setenv("ASAN_OPTIONS", (options.empty() ? wanted : options + ":" + wanted).c_str(), 1);
    // The arguments as the process got them.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');)
        args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
}

} // namespace

#endif
