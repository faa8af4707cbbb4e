#include "game/notice/ProgressNotice.hpp"

#include "game/common/SceneRefs.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

using game::set_text;
using game::show;
using game::shown;

namespace {

std::string story(const engine::StoreReport& report) {
    using Kind = engine::StoreReport::Kind;
    switch (report.kind) {
    case Kind::Damaged:
        if (report.kept_as.empty())
            return "Your saved progress could not be read, nor moved out of the way, so what you play now "
                   "will not be kept. The file is left as it was:";
        if (report.in_memory)
            return "Your saved progress could not be read, and no new save could be made, so what you play "
                   "now will not be kept. The old file is kept as:";
        return "Your saved progress could not be read, so the game starts again from the beginning. The old "
               "file is kept as:";
    case Kind::Unusable:
        return "Your progress cannot be saved (" + report.reason +
               "), so what you play now will not be kept. Nothing was changed at:";
    case Kind::SaveFailed:
        return "Your latest progress could not be saved (" + report.reason +
               "). The game keeps it and tries again at the next save, to:";
    }
    return {};
}

// The file the player should look for, in full: the store may have been named relative to wherever the
// game was started from.
std::string named_file(const engine::StoreReport& report) {
    const std::string& name = report.kept_as.empty() ? report.file : report.kept_as;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

// Words laid into lines of at most `columns` characters (a longer word gets a line of its own).
void wrap_words(const std::string& text, std::size_t columns, std::string& out) {
    std::istringstream words(text);
    std::size_t line = 0;
    for (std::string word; words >> word;) {
        if (line > 0 && line + 1 + word.size() > columns) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
    }
}

// A file name laid into lines of at most `columns` characters, broken after a '/' or a space where one
// falls in the second half of a line, else at the line's end; never inside a character of several bytes.
void wrap_name(const std::string& name, std::size_t columns, std::string& out) {
    std::vector<std::size_t> starts; // the byte where each character starts
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(name.size());
    std::size_t first = 0; // the line's first character
    while (starts.size() - 1 - first > columns) {
        std::size_t cut = first + columns; // the next line's first character
        for (std::size_t c = cut; c > first + columns / 2; --c)
            if (const char before = name[starts[c - 1]]; before == '/' || before == ' ') {
                cut = c;
                break;
            }
        out.append(name, starts[first], starts[cut] - starts[first]);
        out += '\n';
        first = cut;
    }
    out.append(name, starts[first], std::string::npos);
}

} // namespace

std::string ProgressNotice::words_for(const std::vector<engine::StoreReport>& reports, int columns) {
    const std::size_t width = static_cast<std::size_t>(std::max(columns, 8));
    std::string out;
    for (const engine::StoreReport& report : reports) {
        if (!out.empty())
            out += "\n\n";
        wrap_words(story(report), width, out);
        out += '\n';
        wrap_name(engine::excerpt(named_file(report), engine::name_bytes), width, out);
    }
    return out;
}

void ProgressNotice::reflect(engine::Reflector& r) {
    r.field("card", card, "the notice's card, hidden until the store has something to tell");
    r.field("message", message, "shows what happened to the saved progress and where the old file is");
    r.field("showOver", showOver, "paths of the scene's panels (title, start, pause) the card may show over");
    r.field("columns", columns, "the message's longest line, in characters");
}

void ProgressNotice::update() {
    if (shown(card)) {
        if (!calm())
            show(card, false); // play went on: the player has seen it
        return;
    }
    auto* store = world().find_system<engine::Prefs>();
    if (!store || !store->has_reports() || !calm())
        return;
    set_text(message, words_for(store->take_reports(), columns));
    show(card, true);
}

bool ProgressNotice::calm() const {
    // find_path finds only objects on screen (active in the hierarchy).
    return std::any_of(showOver.begin(), showOver.end(),
                       [this](const std::string& path) { return world().find_path(path) != nullptr; });
}

void ProgressNotice::Dismiss() {
    show(card, false);
}

void register_notice_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<ProgressNotice>();
    methods.add<ProgressNotice>(
        "Dismiss", {}, [](ProgressNotice& notice, std::span<const engine::BindingArg>) { notice.Dismiss(); });
}
