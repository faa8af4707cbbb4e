// Damages every shipped data file and a script of every kind of input line, a few dozen ways each
// (numbers at and past the edges of their types, arrays and strings around their limits, deep nesting,
// duplicate keys, junk bytes, cut-off text), and feeds them to the readers as a run would. Each must be
// refused with faults of one line each, or load cleanly and then build and play a few frames; nothing may
// throw, crash or hang (the sanitizer build also checks for undefined behaviour and leaks).

#include "app/Registration.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/Assets.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/ui/Button.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The longest line a fault may take: a file name and pointer of 200 bytes each, quoted values of 60.
constexpr std::size_t longest_fault = 1000;

// A half-open byte range into the text it was lexed from. It holds offsets, not bytes, so a change
// of length anywhere before it makes it point at the wrong place.
struct Token {
    std::size_t begin;
    std::size_t end; // one past the last byte
    enum Kind { Key, String, Number, Literal } kind;
};

// The value tokens and keys of JSON text, and where its objects open; enough of a lexer to aim mutations.
struct Tokens {
    // Kept in text order, since the lexer only walks forward. The duplicate key damage relies on
    // this to find the first key after a brace.
    std::vector<Token> all;
    std::vector<std::size_t> object_starts;

    // Nothing here can fail, because the text may already be damaged: a second damage lexes what
    // the first one left. Each branch moves `i` forward by at least one byte, so the loop ends on
    // any input.
    explicit Tokens(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '"') {
                std::size_t end = i + 1;
                // A backslash takes the byte after it along, so an escaped quote does not end the
                // string.
                while (end < text.size() && text[end] != '"')
                    end += text[end] == '\\' ? 2 : 1;
                // Brings `end` back inside the text for a string that is cut off. Without a
                // closing quote it would be one past the size, and with a backslash as the last
                // byte two past it.
                end = std::min(end + 1, text.size());
                std::size_t after = end;
                // Only a colon tells a key from a string value, and white space may stand before
                // it. The cast is needed because junk bytes can be negative as plain char, which
                // isspace() does not allow. The token itself still ends at its closing quote.
                while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
                    ++after;
                all.push_back(
                    {i, end, after < text.size() && text[after] == ':' ? Token::Key : Token::String});
                i = end;
            } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
                std::size_t end = i + 1;
                // Deliberately loose: any run of these characters is one number, so `-1.5e+3` is
                // taken whole, and so is a malformed `1.-2` left by an earlier damage.
                while (end < text.size() && std::strchr("0123456789+-.eE", text[end]))
                    ++end;
                all.push_back({i, end, Token::Number});
                i = end;
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                // Takes true, false and null, and also any bare word an earlier damage put in,
                // such as NaN.
                std::size_t end = i + 1;
                while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                    ++end;
                all.push_back({i, end, Token::Literal});
                i = end;
            } else {
                // A brace inside a string never gets here, as the string branch has already jumped
                // past it.
                if (c == '{')
                    object_starts.push_back(i);
                ++i;
            }
        }
    }

    // Copies the tokens of the given kinds, still in text order. The result is empty when the text
    // has none, which pick() in damage() allows for.
    std::vector<Token> of(std::initializer_list<Token::Kind> kinds) const {
        std::vector<Token> out;
        for (const Token& token : all)
            if (std::find(kinds.begin(), kinds.end(), token.kind) != kinds.end())
                out.push_back(token);
        return out;
    }
};

// Pasted in as raw text, so an entry need not be valid JSON: `00`, `1.`, `NaN`, `Infinity` and `-`
// are not. The others sit at limits: 1e309 is past the largest double, 3.5e38 fits a double but
// not a float, and 18446744073709551615 is the largest unsigned 64-bit value, followed by the one
// past it.
const std::vector<std::string> edge_numbers{"1e309",
                                            "-1e309",
                                            "1e1000000",
                                            "-1e-400",
                                            "1.7976931348623157e308",
                                            "3.5e38",
                                            "-3.5e38",
                                            "18446744073709551615",
                                            "18446744073709551616",
                                            "9223372036854775807",
                                            "-9223372036854775809",
                                            "2147483648",
                                            "-2147483649",
                                            "2147483647",
                                            "-0",
                                            "0.0",
                                            "1e-45",
                                            "4294967296",
                                            "99999999999999999999",
                                            "1.5",
                                            "-1",
                                            "0",
                                            "1E+2",
                                            "00",
                                            "1.",
                                            "NaN",
                                            "Infinity",
                                            "-"};

// Puts the separator before every item but the first, so three of "0" give `0,0,0`. A count of
// zero gives an empty string.
std::string repeated(const std::string& item, std::size_t count, const std::string& between = ",") {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? between : "") + item;
    return out;
}

// Values around each size limit: just under (they must still read, if slowly) and just past.
std::string big_value(std::mt19937& rng) {
    switch (rng() % 8) {
    case 0:
        return "[" + repeated("0", 10'000) + "]";
    case 1:
        return "[" + repeated("0", 10'001) + "]";
    case 2:
        return "[" + repeated("{}", 3'000) + "]";
    case 3:
        return repeated("[", 250) + repeated("]", 250, "");
    case 4:
        return repeated("[", 300) + repeated("]", 300, "");
    case 5:
        // Both calls pass an empty separator so that the pieces join up: two levels would read
        // `{"a":{"a":0}}`.
        return repeated("{\"a\":", 300, "") + "0" + repeated("}", 300, "");
    case 6:
        return "\"" + std::string(65'536, 'x') + "\"";
    default:
        return "\"" + std::string(70'000, 'y') + "\"";
    }
}

// Each entry is a whole JSON value, with its own quotes where it is a string, because it replaces
// a token quotes and all. The doubled backslashes leave an escape for the reader to decode: a null
// character, a line break, half a surrogate pair. The bytes 0xff and 0xfe never occur in UTF-8,
// and the unquoted entries put a value of another type where a string or number stood.
const std::vector<std::string> odd_strings{"\"\"",
                                           "\"\\u0000\"",
                                           "\"a\\nb\"",
                                           "\"\\ud800\"",
                                           "\"\\\"\"",
                                           "\"../../etc/passwd\"",
                                           "\"/abs.json\"",
                                           "\"levels/level_01.json\"",
                                           "\"scenes/game.json\"",
                                           "\"\xff\xfe\"",
                                           "\"Default\"",
                                           "null",
                                           "true",
                                           "[]",
                                           "{}",
                                           "[1, 2, 3, 4, 5]"};

// The token must come from this very text. Afterwards all tokens at or behind it are out of date
// unless the length stayed the same.
void replace(std::string& text, const Token& token, const std::string& with) {
    text.replace(token.begin, token.end - token.begin, with);
}

// One damage of `text`, chosen by `rng`.
void damage(std::string& text, std::mt19937& rng) {
    // Lexed anew on each call, since an earlier damage may have moved every offset.
    const Tokens tokens(text);
    const std::vector<Token> numbers = tokens.of({Token::Number});
    // Keys are left out, so the cases that use this list change what a key holds but not its name.
    const std::vector<Token> values = tokens.of({Token::Number, Token::String, Token::Literal});
    const std::vector<Token> keys = tokens.of({Token::Key});
    // Gives null when the text has no token of the kind, as can happen once it has been cut short;
    // the caller's `if` then leaves the text as it is. The pointer goes into one of the vectors
    // above, which live to the end of the function.
    const auto pick = [&](const std::vector<Token>& from) -> const Token* {
        return from.empty() ? nullptr : &from[rng() % from.size()];
    };
    // Cases 0 and 1 share a body, so a number is hit in two draws of eight and each other damage
    // in one.
    switch (rng() % 8) {
    case 0:
    case 1:
        if (const Token* number = pick(numbers))
            replace(text, *number, edge_numbers[rng() % edge_numbers.size()]);
        break;
    case 2:
        if (const Token* value = pick(values))
            replace(text, *value, big_value(rng));
        break;
    case 3:
        if (const Token* value = pick(values))
            replace(text, *value, odd_strings[rng() % odd_strings.size()]);
        break;
    case 4: { // a key given twice: the first key of an object, again at its start
        if (tokens.object_starts.empty())
            break;
        const std::size_t at = tokens.object_starts[rng() % tokens.object_starts.size()];
        // Searches by position alone. `{"a": 1}` becomes `{"a": 0, "a": 1}`, but for an empty
        // object the key found belongs to later text, and `{}` turns into something like `{"b": 0,
        // }`, which is malformed instead.
        const auto key = std::find_if(tokens.all.begin(), tokens.all.end(),
                                      [&](const Token& t) { return t.begin > at && t.kind == Token::Key; });
        if (key != tokens.all.end())
            text.insert(at + 1, text.substr(key->begin, key->end - key->begin) + ": 0, ");
        break;
    }
    case 5: { // junk bytes, control characters and stray UTF-8 included
        // The `+ 1` lets the position be the end of the text, which also keeps the modulus above
        // zero for an empty text. Both insert() and replace() accept that position, and replace()
        // stops at the end when fewer bytes are left than `junk` has.
        const std::size_t at = rng() % (text.size() + 1);
        std::string junk(1 + rng() % 8, '\0');
        for (char& c : junk)
            c = static_cast<char>(rng() % 256);
        if (rng() % 2)
            text.insert(at, junk);
        else
            text.replace(at, junk.size(), junk);
        break;
    }
    case 6:
        // Both new keys hold an escape that decodes to a line break. A reader that puts the
        // decoded key into its fault unescaped would split it in two, the second key even making
        // the rest look like a fault of its own, and expect_one_line_each() catches that.
        if (const Token* key = pick(keys))
            replace(text, *key, rng() % 2 ? "\"" + std::string(300, 'k') + "\\n\"" : "\"x\\u000a: forged\"");
        break;
    default:
        // Keeps anything from nothing at all to the whole text.
        text.resize(rng() % (text.size() + 1));
        break;
    }
}

std::string mutant(const std::string& original, std::mt19937& rng) {
    std::string text = original;
    // Half the copies take a single damage, so a fair share still loads and plays.
    const int damages = rng() % 2 ? 1 : 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < damages; ++i)
        damage(text, rng);
    return text;
}

// Binary, so that the text written back after the last mutant is byte for byte the shipped one.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary: it is flushed and closed at the end of the statement, before a reader
// opens the file.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `what` names the file and the number of the mutant. With the fixed seeds this is enough to make
// the same text again.
void expect_one_line_each(const engine::DataErrors& errors, const std::string& what) {
    for (const engine::DataError& error : errors) {
        const std::string line = error.to_string();
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << what << ": " << line;
        EXPECT_LE(line.size(), longest_fault) << what << ": " << line.substr(0, 300);
    }
}

// The same two checks for readers that report plain strings, used for both the faults and the
// notes of input scripts.
void expect_one_line_each(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\n\r"), std::string::npos) << what << ": " << line;
        EXPECT_LE(line.size(), longest_fault) << what << ": " << line.substr(0, 300);
    }
}

// How many damaged copies of each file are tried: enough to reach each kind of damage several times.
constexpr int mutants_per_file = 40;

} // namespace

TEST(ReaderFuzz, EveryShippedFileDamagedIsRefusedInOneLineFaultsOrLoadsAndPlays) {
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    register_components(components, methods);

    // A copy of the assets folder: each damaged file takes its original's place while it is read.
    test::TempDir dir;
    const fs::path root = dir.path() / "assets";
    fs::copy(fs::path(REBOUND_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified, and one generator runs through all the files, so the order
    // decides which damage each file gets. Sorting makes a failure repeatable.
    std::sort(files.begin(), files.end());
    // Without this a wrong path would leave the loop with nothing to do.
    ASSERT_GT(files.size(), 10u);

    // The standard fixes the numbers this generator gives for a seed, and the code takes them by
    // modulus rather than through a distribution, whose results may differ between libraries.
    std::mt19937 rng(14);
    int loaded = 0;
    int refused = 0;
    for (const fs::path& file : files) {
        // Forward slashes on every platform, as the comparison with "scenes/" below needs.
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string original = read_file(file);
        for (int i = 0; i < mutants_per_file; ++i) {
            const std::string text = mutant(original, rng);
            write_file(file, text);
            const std::string what = relative + " #" + std::to_string(i);

            // Made afresh for each mutant, so nothing read from one copy can hide the damage in
            // the next.
            engine::Assets assets(root, components, methods);
            engine::DataErrors errors;
            const bool project_ok = assets.load_project(errors);
            bool ok = project_ok;
            std::shared_ptr<const engine::SceneFile> scene;
            // For the project file, loading the project decides the outcome and `scene` stays
            // null. For any other file the outcome is whether its template loads.
            if (relative != engine::Assets::project_file) {
                scene = assets.load_template(relative, errors);
                ok = scene != nullptr;
            }
            // Comes before the outcome is looked at, so the advice of a clean load is held to one
            // line too.
            expect_one_line_each(errors, what);
            if (!ok) {
                EXPECT_FALSE(errors.empty()) << what << ": refused without a fault";
                ++refused;
                continue;
            }
            // Loaded: at most advice (a block moved off the arena still plays).
            EXPECT_FALSE(engine::has_faults(errors))
                << what << ": loaded with faults: " << errors.front().to_string();
            ++loaded;

            // A clean load builds and plays: a scene as a scene, anything else as a template copy.
            engine::World world(7);
            world.log().set_echo(false);
            assets.attach(world);
            // The project file has no scene to build and goes straight to the frames.
            if (relative.starts_with("scenes/"))
                world.build_then_wake([&] { scene->build(world); });
            else if (scene)
                world.build_then_wake([&] { scene->build(world, nullptr); });
            for (int frame = 0; frame < 3; ++frame)
                world.tick();
        }
        // Puts the original back before the next file's turn, so only one file is damaged at a
        // time.
        write_file(file, original);
    }
    // Both outcomes must be reached often, or one of the two paths goes untested.
    EXPECT_GT(loaded, 50);
    // More than ten files at 40 copies each make at least 440 tries, which leaves room for both
    // floors.
    EXPECT_GT(refused, 200);
}

TEST(ReaderFuzz, DamagedInputScriptsAreRefusedInOneLineFaultsOrPlay) {
    // The clicks name the button once by path and once by bare name, and the world built below has
    // an object that fits both. Positions come in world and screen form, one drag lasts several
    // frames, and the blank line is part of the input.
    const std::string original =
        "{\"frame\": 1, \"click\": \"UI/Start\"}\n"
        "{\"frame\": 2, \"click\": \"Start\"}\n"
        "{\"frame\": 3, \"pointer\": \"down\", \"world\": [0, -3]}\n"
        "{\"frame\": 4, \"pointer\": \"drag\", \"world\": [1.5, -1], \"frames\": 5}\n"
        "{\"frame\": 6, \"pointer\": \"move\", \"screen\": [270, 480]}\n"
        "{\"frame\": 10, \"pointer\": \"up\"}\n"
        "{\"frame\": 11, \"pointer\": \"down\", \"screen\": [10, 10]}\n"
        "{\"frame\": 12, \"pointer\": \"up\", \"world\": [0, 0]}\n"
        "\n"
        "{\"frame\": 20, \"quit\": true}\n";
    std::mt19937 rng(1414);
    int played = 0;
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = mutant(original, rng);
        const std::string what = "script #" + std::to_string(i);
        std::vector<std::string> errors;
        auto script = engine::InputScript::parse(text, "fuzz.jsonl", errors);
        expect_one_line_each(errors, what);
        if (!script) {
            EXPECT_FALSE(errors.empty()) << what << ": refused without a fault";
            ++refused;
            continue;
        }
        // Stricter than for data files: a script that is accepted may not even carry advice.
        EXPECT_TRUE(errors.empty()) << what;
        ++played;

        engine::World world;
        world.log().set_echo(false);
        engine::GameObject& eye = world.create_object("Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position({0, 10, -10});
        eye.transform().set_euler_angles({45, 0, 0});
        eye.add_component<engine::Camera>();
        engine::GameObject& ui = world.create_object("UI");
        world.create_object("Start", &ui).add_component<engine::Button>();
        std::vector<std::string> notes;
        script->set_note_sink([&](const std::string& note) { notes.push_back(note); });
        // The world gets a bare pointer to the script, which is declared before it and so outlives
        // it.
        world.system<engine::Pointer>().set_source(&*script);
        // The undamaged script quits at frame 20. The limit of 25 lies just past that and ends the
        // run when the quit line was damaged.
        for (int frame = 0; frame < 25 && !world.quit_requested(); ++frame)
            world.tick();
        // `notes` is destroyed before the world and the script are, and the note sink refers to
        // it. Taking the source away first means the world no longer holds a path to that sink
        // while it is torn down.
        world.system<engine::Pointer>().set_source(nullptr);
        expect_one_line_each(notes, what);
    }
    EXPECT_GT(played, 40);
    EXPECT_GT(refused, 400);
}
