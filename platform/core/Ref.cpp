#include "platform/core/Ref.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

namespace {

// The target type out of the compiler's signature of Ref<T>::checked(): "... [with T = Ball]" (GCC) or
// "... [T = Ball]" (Clang). The whole signature where neither form is found.
std::string_view target_type(std::string_view signature) {
    const std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos)
        return signature;
    const std::string_view rest = signature.substr(start + 4);
    return rest.substr(0, rest.find_first_of(";]"));
}

} // namespace

void empty_ref_read(std::string_view signature, bool had_target) {
    const std::string type(target_type(signature));
    std::fprintf(stderr,
                 "engine::Ref<%s> read while empty: %s; test the handle (if (ref), ref.get()) before reading "
                 "through it\n",
                 type.c_str(), had_target ? "its target was destroyed" : "it was never given a target");
    std::fflush(stderr);
    std::abort();
}

} // namespace engine::detail
