// The engine speaks in motions, painters and shapes; the game's names for them (its controllers, animator
// parameters and triggers, banner texts, sprites and particle effects) live in the look table the game
// fills. Every string literal in the engine's sources, comments left out, is checked against every name
// of that table, so a game name written into platform/ is caught where it was written.

#include "game/looks/GameLooks.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The string literals of C++ source `text` (raw strings included), comments skipped.
std::vector<std::string> string_literals(const std::string& text) {
    std::vector<std::string> found;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            i += 2;
        } else if (text.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            const std::size_t open = text.find('(', i + 2);
            std::string close(1, ')');
            close.append(text, i + 2, open - i - 2);
            close.push_back('"');
            const std::size_t end = text.find(close, open);
            found.push_back(text.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            std::string literal;
            for (++i; i < n && text[i] != quote; ++i) {
                if (text[i] == '\\')
                    ++i;
                literal += text[i];
            }
            ++i;
            if (quote == '"')
                found.push_back(literal);
        } else {
            ++i;
        }
    }
    return found;
}

std::set<std::string> names_of(const engine::LookTable& table) {
    std::set<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (!name.empty())
            names.insert(name);
    };
    for (const auto& [name, look] : table.controllers) {
        add(name);
        const engine::FigureLook& f = look.figure;
        for (const std::string* p :
             {&f.run, &f.move, &f.side, &f.throw_trigger, &f.tumble_trigger, &f.cheer_trigger})
            add(*p);
        add(look.banner.hold_bool);
        for (const engine::BannerClipLook& clip : look.banner.clips) {
            add(clip.trigger);
            add(clip.only_if);
            add(clip.text);
        }
        add(look.hint.sweep_bool);
        for (const std::string& trigger : look.pulse.triggers)
            add(trigger);
    }
    for (const auto& [name, style] : table.sprites)
        add(name);
    for (const auto& [start, style] : table.sprite_prefixes)
        add(start);
    for (const auto& [name, motion] : table.particles)
        add(name);
    for (const auto& [name, look] : table.surfaces)
        add(name);
    for (const auto& [start, look] : table.surface_prefixes)
        add(start);
    for (const auto& [start, look] : table.markers)
        add(start);
    for (const auto& [path, strength] : table.seen_through)
        add(path);
    return names;
}

// Words of the engine's own that the game happens to use as names too: the engine's procedural mesh
// shapes, and words of the analytics and input-script formats.
const std::set<std::string> engine_words{"disc", "humanoid", "start", "move"};

TEST(LookNames, NoNameOfTheGamesLookTableIsWrittenInTheEngine) {
    const std::set<std::string> names = names_of(game_looks());
    ASSERT_TRUE(names.contains("fireball")) << "the look table was not read";
    std::map<std::string, std::vector<std::string>> written; // name -> files
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(REBOUND_SOURCE_DIR) / "platform")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& literal : string_literals(text.str()))
            if (names.contains(literal) && !engine_words.contains(literal))
                written[literal].push_back(fs::relative(entry.path(), REBOUND_SOURCE_DIR).string());
    }
    for (const auto& [name, files] : written)
        ADD_FAILURE() << "\"" << name << "\" is the game's name, written in " << testing::PrintToString(files)
                      << ": let the game's look table name it";
}

TEST(LookNames, LiteralsAreFoundOutsideCommentsOnly) {
    const std::string source = "// \"pill\" in a comment\n"
                               "/* \"ring\" */ call(\"fireball\", 'x');\n"
                               "auto s = R\"(raw \"quoted\")\"; f(\"a\\\"b\");\n";
    EXPECT_EQ(string_literals(source), (std::vector<std::string>{"fireball", "raw \"quoted\"", "a\"b"}));
}

} // namespace
