#pragma once
// `rebound defines --platform ios|android --current "A;B" --enable FLAG_GA,FLAG_AF`: the define list a
// build of that platform should use, from its current list with those services switched on.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Scripts {

// Prints the new list on `out` and the generator's log line on `err`. A platform other than "ios" or
// "android", or a symbol that is not one of the six service symbols, is one line on `err` and status 2
// with nothing printed on `out`. Empty entries of `enable` are skipped. Returns the exit status.
int run_defines_command(std::string_view platform, std::string_view current,
                        const std::vector<std::string>& enable, std::ostream& out, std::ostream& err);

} // namespace Morvane::Scripts
