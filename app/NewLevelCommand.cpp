/*
 * Turns a name into a level template on disk, then loads it back through the engine's own asset
 * loader to check it. The text is made whole in memory first, from a built-in literal or a parsed
 * template, so a bad source stops the run before the file is created. The scene's level list is
 * edited last, as plain text, once the new template has loaded without faults.
 */
#include "app/NewLevelCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/Registry.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/JsonText.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view game_scene = "scenes/game.json";

// The level a designer starts from: the shared parts and one block on the opponent's half.
std::string minimal_level(const std::string& name) {
    // The name goes between two raw literals without escaping; good_name has let through only
    // characters that JSON takes as they are.
    return R"({
  "name": ")" +
           name +
           R"(",
  "objects": [
    {"instance": "rigs/arena.json", "name": "Arena"},
    {
      "name": "Block01",
      "tag": "Block",
      "layer": "Block",
      "position": [0, 1, 5],
      "scale": [3, 2, 0.6],
      "components": {
        "BoxCollider": {},
        "MeshRenderer": {"mesh": "box", "materials": [{"color": [0.93, 0.93, 0.93, 1]}]},
        "BlockColor": {"renders": ["Block01"]}
      }
    },
    {"instance": "rigs/player.json", "name": "Player"},
    {"instance": "rigs/enemy.json", "name": "Enemy"},
    {"instance": "rigs/ball.json", "name": "Ball"}
  ]
}
)";
}

bool good_name(const std::string& name) {
    // all_of is true for an empty range, so the empty name is refused on its own. With no dot or
    // slash allowed, the name stays a single file directly under levels/.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// TEMPLATE's text under the new name, or nullopt after one line on stderr.
std::optional<std::string> copied_level(const std::string& from, const fs::path& data,
                                        const std::string& name) {
    const fs::path path = resolve_data_path(from, data);
    std::string why;
    const auto text = engine::read_text_file(path, why);
    engine::DataErrors errors;
    auto document = text ? engine::parse_json(*text, path.string(), errors) : std::nullopt;
    if (!document || !document->is_object()) {
        // The reason is picked in order: a file that could not be read gives why, text that did
        // not parse gives the first error, and JSON that is not an object gives the fixed words.
        std::fprintf(stderr, "rebound new-level: --from %s: %s\n",
                     engine::excerpt(path.string(), engine::name_bytes).c_str(),
                     !text            ? why.c_str()
                     : errors.empty() ? "not a template file"
                                      : errors.front().to_string().c_str());
        return std::nullopt;
    }
    (*document)["name"] = name;
    return document->dump(2) + "\n";
}

// Adds `entry` at the end of the level manager's "levels" list in the game scene, keeping the file's
// layout: the entry goes on a line of its own, indented like the one before it.
bool add_to_list(const fs::path& data, const std::string& entry) {
    const fs::path scene = data / game_scene;
    std::string why;
    auto text = engine::read_text_file(scene, why);
    // The list is found by its exact spelling, one space after the colon, and ends at the first
    // ']' that follows, so it must stay a flat list of strings without brackets.
    const std::size_t list = text ? text->find("\"levels\": [") : std::string::npos;
    const std::size_t end = list == std::string::npos ? list : text->find(']', list);
    if (end == std::string::npos) {
        std::fprintf(stderr, "rebound new-level: --list: %s holds no \"levels\" list to add to\n",
                     engine::excerpt(scene.string(), engine::name_bytes).c_str());
        return false;
    }
    // Steps back over the white space before ']' so that last is just past the final entry, or
    // just past '[' in an empty list.
    std::size_t last = end;
    while (last > list && std::isspace(static_cast<unsigned char>((*text)[last - 1])))
        --last;
    const bool empty = (*text)[last - 1] == '[';
    // With no line break before it rfind gives npos, and adding one wraps that to 0, the start of
    // the text.
    const std::size_t line_start = text->rfind('\n', last - 1) + 1;
    std::size_t indent_end = line_start;
    while (indent_end < text->size() && (*text)[indent_end] == ' ')
        ++indent_end;
    const std::string indent = empty ? std::string() : text->substr(line_start, indent_end - line_start);
    // After a last line of four spaces and "levels/a.json" this inserts a comma, a line break,
    // four spaces and the new entry; the line break and ']' that followed stay in place. An empty
    // list takes the entry right after '['.
    text->insert(last, (empty ? "" : ",\n" + indent) + "\"" + entry + "\"");
    std::ofstream out(scene, std::ios::binary | std::ios::trunc);
    out << *text;
    if (!out) {
        std::fprintf(stderr, "rebound new-level: --list: cannot write %s\n", scene.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int run_new_level(const Options& options) {
    register_all_components();
    const auto data = find_data_folder(options.data);
    if (!data)
        return 2;
    const std::string& name = options.new_level_name;
    if (!good_name(name)) {
        std::fprintf(stderr,
                     "rebound new-level: %s: a level's name takes letters, digits, '_' and '-' only\n",
                     engine::quote(name).c_str());
        return 2;
    }
    const std::string relative = "levels/" + name + ".json";
    const fs::path file = *data / relative;
    std::error_code error;
    if (fs::exists(file, error)) {
        std::fprintf(stderr, "rebound new-level: %s already exists; pick another name\n",
                     file.string().c_str());
        return 1;
    }
    const auto text = options.new_level_from.empty() ? std::optional(minimal_level(name))
                                                     : copied_level(options.new_level_from, *data, name);
    if (!text)
        return 1;
    fs::create_directories(file.parent_path(), error);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader reads it.
    std::ofstream(file, std::ios::binary) << *text;

    // Checked as every load checks it: faults and advice alike.
    engine::Assets assets(*data, engine::component_registry(), engine::method_registry());
    engine::DataErrors errors;
    assets.load_project(errors);
    assets.load_template(relative, errors);
    for (const engine::DataError& fault : errors)
        std::printf("%s\n", fault.to_string().c_str());
    // Advice alone is printed and the file kept; a fault removes it.
    if (engine::has_faults(errors)) {
        fs::remove(file, error);
        std::fprintf(stderr, "rebound new-level: the new level has faults; nothing was written\n");
        return 1;
    }
    std::printf("wrote %s\n", file.string().c_str());
    if (options.new_level_list) {
        // The template stays on disk when the list cannot be changed.
        if (!add_to_list(*data, relative))
            return 1;
        std::printf("added %s to the end of the levels in %s\n", relative.c_str(),
                    std::string(game_scene).c_str());
    }
    std::printf("see it: rebound view %s\nplay it: rebound --test-level %s\n", relative.c_str(),
                relative.c_str());
    return 0;
}
