#pragma once
// Names for faults: the path of object names a JSON pointer of a scene or template file leads through,
// so a designer reads "/objects/16/components/Helpers/speed (Arena/Helper03)" rather than counting
// objects, and the nearest known name for a misspelt one ("did you mean ...?").

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "Arena/Helper03" for a pointer that goes through the "objects" and "children" lists of `document` down
// to Helper03; empty when the pointer reaches no object. An object without a name counts as "GameObject",
// the name it gets when built; an instance of a rig without one, by its rig file's stem ("arena").
std::string object_names_at(const nlohmann::json& document, std::string_view pointer);

// The entry of `known` closest to `name` by edit distance (letter case ignored), if it is close enough to
// be a likely misspelling; empty otherwise.
std::string_view nearest_name(std::string_view name, std::span<const std::string_view> known);

// " (did you mean \"X\"?)" for the nearest known name, or empty.
std::string did_you_mean(std::string_view name, std::span<const std::string_view> known);
std::string did_you_mean(std::string_view name, const std::vector<std::string>& known);

} // namespace engine
