/*
 * Checks two helpers for messages about data files: one turns a JSON pointer into the names of the
 * objects it passes through, the other offers the closest known name for a misspelt one. Both are
 * run over tables of inputs, where an empty string means that there is nothing to say.
 */
#include "platform/data/ObjectNames.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Arena's second child has no name on purpose; it shows up in a path as "GameObject".
const nlohmann::json document = nlohmann::json::parse(R"({ "objects": [
    { "name": "Pitch" },
    { "name": "Arena", "children": [ { "name": "Wall" }, { "children": [ { "name": "Helper03" } ] } ] } ] })");

} // namespace

TEST(ObjectNames, APointerNamesTheObjectsItGoesThrough) {
    // Steps into components or plain fields add no name. An index that leads nowhere, even one too
    // large for 64 bits, keeps the names found before it.
    const std::pair<const char*, const char*> cases[] = {
        {"/objects/0", "Pitch"},
        {"/objects/0/components/Ball/speed", "Pitch"},
        {"/objects/1/children/0/tag", "Arena/Wall"},
        {"/objects/1/children/1/children/0/components/Helpers/speed", "Arena/GameObject/Helper03"},
        {"/objects/7/name", ""}, // past the list
        {"/objects", ""},
        {"/", ""},
        {"", ""},
        {"/objects/x", ""},
        {"/objects/1/children/99999999999999999999", "Arena"},
    };
    for (const auto& [pointer, names] : cases)
        EXPECT_EQ(engine::object_names_at(document, pointer), names) << pointer;
}

TEST(ObjectNames, TheNearestKnownNameIsOfferedOnlyWhenClose) {
    const std::string_view known[] = {"EnemyController", "PlayerController", "Ball", "Block", "Wall"};
    const std::pair<const char*, const char*> cases[] = {
        {"EnemyControler", "EnemyController"},
        {"enemycontroller", "EnemyController"}, // letter case alone
        {"Bal", "Ball"},
        {"Blok", "Block"},
        {"Bomb", ""}, // nothing close
        {"Wall", ""}, // known: nothing to suggest
        {"Helpers", ""},
        {"", ""},
    };
    for (const auto& [name, nearest] : cases)
        EXPECT_EQ(engine::nearest_name(name, known), nearest) << name;
    // The suggestion brings its own leading space and brackets, so it can be appended to a message
    // as it is, and is empty when no name is close.
    EXPECT_EQ(engine::did_you_mean("Blok", known), " (did you mean \"Block\"?)");
    EXPECT_EQ(engine::did_you_mean(std::string(5000, 'x'), known), "");
}
