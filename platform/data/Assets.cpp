/*
 * Turns names and paths into parsed, checked scene files, and feeds them to a world by scene name.
 * Requests for files inside the folder end in load_cached, which parses a file once and keeps the
 * result with its errors in m_files. Parsing calls back into find_template for the templates a
 * file names, so loads nest, and m_loading holds the files still being parsed to stop a cycle.
 * Drafts and files outside the folder are parsed anew on each call and not stored. Settings should
 * be loaded first, since load_project empties the cache.
 */
#include "platform/data/Assets.hpp"

#include "platform/data/JsonText.hpp"
#include "platform/data/ObjectNames.hpp"

#include <algorithm>

namespace engine {

namespace fs = std::filesystem;

// Starts with default settings, so m_project is never null and project() can be called before
// load_project.
Assets::Assets(fs::path root, const ComponentRegistry& components, const MethodRegistry& methods,
               const FileRules& rules)
    : m_root(std::move(root)), m_components(components), m_methods(methods), m_rules(rules),
      m_project(std::make_shared<ProjectSettings>()) {}

bool Assets::load_project(DataErrors& errors) {
    m_files.clear();
    const fs::path path = m_root / project_file;
    std::error_code error;
    if (!fs::exists(path, error)) {
        // A missing project file also drops settings read earlier, going back to the defaults.
        m_project = std::make_shared<ProjectSettings>();
        return true;
    }
    const std::string name = path.string();
    std::string why;
    const auto text = read_text_file(path, why);
    if (!text) {
        errors.push_back({name, "", why});
        return false;
    }
    // The caller's list may already hold errors, so only growth during the parse counts as
    // failure.
    const std::size_t before = errors.size();
    // The new settings take over even when the parse adds faults. They go into a new object, so
    // holders of the old pointer keep what they had.
    m_project = std::make_shared<ProjectSettings>(ProjectSettings::parse(*text, name, errors));
    return errors.size() == before;
}

std::optional<std::string> Assets::bad_scene_name(std::string_view name) {
    // With no separators and no leading dot, a name cannot leave the scenes folder: "level_01.v2"
    // passes, while "", ".." and "a/b" do not.
    const bool plain =
        !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
        });
    if (plain)
        return std::nullopt;
    return "bad scene name " + quote(name) + " (letters, digits, '_', '-' and '.' only)";
}

std::optional<std::string> Assets::bad_template_path(std::string_view file) {
    const std::string quoted = quote(file);
    if (file.empty())
        return std::string("empty template path");
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative and count as
    // control characters.
    if (std::any_of(file.begin(), file.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "template path " + quoted + " holds control characters";
    const fs::path path(file);
    // On Windows "C:x.json" and "/x.json" are not absolute, yet joining them to the root would
    // still lead elsewhere, so root name and root directory are tested too.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "template path " + quoted + " must be relative to the assets folder";
    // Compares whole path parts: "a..b.json" passes, but "a/../b.json" is refused although it
    // would stay inside.
    for (const fs::path& part : path)
        if (part == "..")
            return "template path " + quoted + " must stay inside the assets folder";
    return std::nullopt;
}

// The part common to the parses here; callers set the rules and the relative path themselves. The
// callback holds `this`, so the environment must not outlive the Assets.
SceneFile::Environment Assets::environment() {
    return {m_project, m_components, m_methods,
            [this](std::string_view file, std::string& why, DataErrors& errors) {
                return find_template(file, why, errors);
            }};
}

const Assets::Entry& Assets::load_cached(const std::string& relative) {
    // A failed load is found here as well, so a faulty file is not read again until load_project
    // clears the cache.
    if (const auto found = m_files.find(relative); found != m_files.end())
        return found->second;
    Entry entry;
    const fs::path path = m_root / relative;
    std::string why;
    if (const auto text = read_text_file(path, why)) {
        // Must be in place before the parse, which may come back here through find_template for a
        // nested template.
        m_loading.insert(relative);
        SceneFile::Environment checked = environment();
        checked.rules = &m_rules;
        checked.relative = relative;
        entry.file = SceneFile::parse(*text, path.string(), checked, entry.errors);
        m_loading.erase(relative);
    } else {
        entry.errors.push_back({path.string(), "", why});
    }
    // References into a std::map survive later inserts, so the returned entry stays valid while
    // other files load, until load_project clears the map.
    return m_files.insert_or_assign(relative, std::move(entry)).first->second;
}

std::shared_ptr<const Prefab> Assets::find_template(std::string_view file, std::string& why,
                                                    DataErrors& errors) {
    const std::string quoted = quote(file);
    if (const auto bad = bad_template_path(file)) {
        why = *bad;
        return nullptr;
    }
    // Normalised so that "parts/./door.json" and "parts/door.json" share one cache entry and one
    // cycle check.
    const std::string relative = fs::path(file).lexically_normal().generic_string();
    // A file enters m_files only after its parse, so the cache cannot stop a loop. If a.json names
    // b.json and b.json names a.json, the second request for a.json is caught here instead of
    // recursing without end.
    if (m_loading.contains(relative)) {
        why = "template " + quoted + " includes itself";
        return nullptr;
    }
    std::error_code error;
    // Tested before load_cached so that a missing template is not remembered as a failure; once
    // the file exists, a later request finds it.
    if (!m_files.contains(relative) && !fs::is_regular_file(m_root / relative, error)) {
        why = "missing template file " + quoted;
        return nullptr;
    }
    const Entry& entry = load_cached(relative);
    // A template's warnings go with the file that names it, which still loads.
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    if (!entry.file)
        why = "template " + quoted + " has faults";
    return entry.file;
}

std::shared_ptr<const SceneFile> Assets::load_template(std::string_view file, DataErrors& errors) {
    if (const auto bad = bad_template_path(file)) {
        errors.push_back({std::string(file), "", *bad});
        return nullptr;
    }
    const std::string relative = fs::path(file).lexically_normal().generic_string();
    const Entry& entry = load_cached(relative);
    // Copied on each request, so a cached file reports its errors again to a new caller.
    errors.insert(errors.end(), entry.errors.begin(), entry.errors.end());
    return entry.file;
}

std::shared_ptr<const SceneFile> Assets::load_scene(std::string_view name, DataErrors& errors) {
    if (const auto bad = bad_scene_name(name)) {
        errors.push_back({(m_root / "scenes").string(), "", *bad});
        return nullptr;
    }
    const std::string relative = "scenes/" + std::string(name) + ".json";
    std::error_code error;
    if (!fs::is_regular_file(m_root / relative, error)) {
        errors.push_back({(m_root / relative).string(), "",
                          "no scene " + quote(name) + did_you_mean(name, scene_names())});
        return nullptr;
    }
    return load_template(relative, errors);
}

std::vector<std::string> Assets::scene_names() const {
    std::vector<std::string> names;
    std::error_code error;
    // A missing scenes folder sets `error` and gives an empty list instead of throwing.
    for (auto it = fs::directory_iterator(m_root / "scenes", error); !error && it != fs::directory_iterator();
         it.increment(error))
        if (it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    // Directory order is unspecified, so the names are sorted to give a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Assets::relative_path(const fs::path& path) const {
    std::error_code error;
    const fs::path root = fs::weakly_canonical(m_root, error);
    const fs::path full = fs::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    // Works on path parts, not text: for the root "assets", a file in "assets2" comes out as
    // "../assets2/..." and counts as outside. The result is empty when no relative path exists, as
    // between two drives.
    const fs::path relative = full.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative.generic_string();
}

std::shared_ptr<const SceneFile> Assets::load_file(const fs::path& path, DataErrors& errors) {
    if (const auto relative = relative_path(path))
        return load_template(*relative, errors);
    std::string why;
    const auto text = read_text_file(path, why);
    if (!text) {
        errors.push_back({path.string(), "", why});
        return nullptr;
    }
    // A file outside the folder keeps the rules of the folder it sits in ("my_levels/levels/new.json" is
    // a level), so a designer's draft is checked as it will be once moved in; rules that go by what a
    // file holds take it wherever it lies.
    SceneFile::Environment checked = environment();
    checked.rules = &m_rules;
    checked.relative = (path.parent_path().filename() / path.filename()).generic_string();
    return SceneFile::parse(*text, path.string(), checked, errors);
}

std::shared_ptr<const SceneFile> Assets::load_draft(const fs::path& path, DataErrors& errors) {
    std::string why;
    const auto text = read_text_file(path, why);
    if (!text) {
        errors.push_back({path.string(), "", why});
        return nullptr;
    }
    SceneFile::Environment looked_at = environment();
    looked_at.rules = &m_rules;
    looked_at.keep_with_faults = true;
    const auto relative = relative_path(path);
    looked_at.relative =
        relative ? *relative : (path.parent_path().filename() / path.filename()).generic_string();
    if (relative)
        m_loading.insert(*relative); // a file that names itself as a template is caught as in a load
    // A file inside the folder is named by root plus relative path, as load_cached does, so its
    // messages read the same whichever way it was opened.
    auto scene =
        SceneFile::parse(*text, relative ? (m_root / *relative).string() : path.string(), looked_at, errors);
    if (relative)
        m_loading.erase(*relative);
    return scene;
}

void Assets::attach(World& world, std::string scene_file) {
    m_project->apply(world);
    world.set_scene_source([this, scene_file = std::move(scene_file)](
                               World& target, const std::string& name) -> std::shared_ptr<const SceneData> {
        DataErrors errors;
        // The given file is compared first and by exact text, so it wins over a scene of the same
        // name; an empty `scene_file` turns this off.
        auto scene = !scene_file.empty() && name == scene_file ? load_file(scene_file, errors)
                                                               : load_scene(name, errors);
        for (const DataError& error : errors)
            if (error.is_warning())
                target.log().warning(error.to_string());
            else
                target.log().line(error.to_string());
        return scene;
    });
}

} // namespace engine
