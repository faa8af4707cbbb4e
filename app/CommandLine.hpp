#pragma once
// The command line, on CLI11. Subcommands hang off the one App built here: add a new one beside
// `validate` in CommandLine.cpp, with its options in Options.

#include "app/Options.hpp"

#include <optional>

struct ParsedCommandLine {
    Options options;
    // Set when the program should stop with this status now (--help printed: 0; a bad argument,
    // reported in one line on stderr: 2).
    std::optional<int> exit_status;
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv);
