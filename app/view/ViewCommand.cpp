/*
 * Shows one level file in a window and redraws it when the file on disk changes. run_view finds
 * the file and its data folder, opens the window, then loops: pump input, answer a click, check
 * the file now and then, paint, finish, pace. ViewedFile holds what the latest read gave: the
 * plan, the messages, the marks, and the loaded scene, which a click searches for the JSON pointer
 * of the shape it hit. A level that cannot be drawn does not end the loop; its faults are shown
 * until a later read succeeds.
 */
#include "app/view/ViewCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "app/view/PlanMarks.hpp"
#include "app/view/PlanPainter.hpp"
#include "platform/core/Excerpt.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/Assets.hpp"
#include "platform/data/RigInstance.hpp"
#include "platform/render/Canvas.hpp"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr int view_frame_rate = 30;
constexpr int frames_between_checks = 10; // a third of a second: a saved file shows almost at once

// An entry with no name, or one that is not a string, goes by "GameObject", and pointer_of matches
// paths against that.
std::string name_of(const nlohmann::json& entry) {
    return entry.is_object() && entry.contains("name") && entry["name"].is_string()
               ? entry["name"].get<std::string>()
               : "GameObject";
}

// The JSON pointer of the object at the path of names `names` among `list` (at `pointer`); an object from a
// rig as its instance's pointer and its place in the rig. Empty when nothing matches.
std::string pointer_of(const nlohmann::json& list, const std::string& pointer, std::string_view names,
                       engine::Assets& assets) {
    if (!list.is_array())
        return {};
    const std::size_t slash = names.find('/');
    const std::string_view first = names.substr(0, slash);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string at = engine::pointer_append(pointer, i);
        // The instance's own name is not compared: all of `names` is looked up among the rig's
        // objects, because paths leave the instance's name out. A match reads like "/objects/2
        // (Goalie), goalie.json: /objects/0". A rig that does not load or holds no match is passed
        // over.
        if (engine::is_rig_instance(entry) && entry["instance"].is_string()) {
            engine::DataErrors ignored;
            const std::string file = entry["instance"].get<std::string>();
            if (const auto rig = assets.load_template(file, ignored))
                if (const std::string inside = pointer_of(
                        rig->document().value("objects", nlohmann::json::array()), "/objects", names, assets);
                    !inside.empty())
                    return at + " (" + name_of(entry) + "), " + file + ": " + inside;
            continue;
        }
        if (name_of(entry) != first)
            continue;
        if (slash == std::string_view::npos)
            return at;
        // An empty result goes on to the next entry, so of two siblings with one name, the second
        // is tried when the first has no such child.
        if (entry.contains("children"))
            if (std::string below = pointer_of(entry["children"], engine::pointer_append(at, "children"),
                                               names.substr(slash + 1), assets);
                !below.empty())
                return below;
    }
    return {};
}

// The file as the viewer shows it: its plan with its faults and warnings, or its faults alone when it
// cannot be drawn (its JSON unreadable). Each read uses a fresh assets folder, so a template or rig the
// file names is read again too.
class ViewedFile {
public:
    ViewedFile(fs::path file, fs::path folder) : m_file(std::move(file)), m_folder(std::move(folder)) {}

    void read() {
        m_plan.reset();
        m_faults.clear();
        m_warnings.clear();
        m_marks.clear();
        // Taken before the file is loaded, so a save during the load leaves a different time on
        // disk and the next check reads again.
        m_time = modified();
        m_assets = std::make_unique<engine::Assets>(m_folder, engine::component_registry(),
                                                    engine::method_registry());
        engine::DataErrors errors;
        m_assets->load_project(errors);
        m_scene = m_assets->load_draft(m_file, errors);
        for (const engine::DataError& error : errors) {
            const std::string line = error.to_string();
            const std::string file = engine::excerpt(error.file, engine::name_bytes) + ": ";
            // The file's name is cut off only where the line starts with exactly this text; any
            // other line is shown whole.
            const std::string shown = line.starts_with(file) ? line.substr(file.size()) : line;
            (error.is_warning() ? m_warnings : m_faults).push_back(shown); // the title names the file
            const PlanMark mark = mark_of(error);
            // A mark with neither a name nor a point would draw nothing.
            if (!mark.names.empty() || mark.has_point)
                m_marks.push_back(mark);
        }
        if (!m_scene)
            return;
        // Built under an inactive holder: nothing wakes, nothing moves.
        m_world = std::make_unique<engine::World>();
        m_world->log().set_echo(false);
        engine::GameObject& holder = m_world->create_object("view");
        holder.set_active(false);
        m_plan = make_level_plan(m_scene->build(*m_world, &holder));
    }

    // True when the file has changed on disk since it was read.
    bool changed() const { return modified() != m_time; }

    // The result points into m_plan, so it must not be kept past the next read(); the lists in it
    // are copies.
    PlanView view(bool meshes) const {
        return {
            m_file.filename().string(), m_plan ? &*m_plan : nullptr, m_faults, m_warnings, m_marks, meshes};
    }

    // What a click on the plan at `mouse` names: the object's path of names and its JSON pointer.
    std::string clicked(glm::ivec2 size, glm::vec2 mouse) const {
        // A plan exists only when the same read loaded a scene, so m_scene can be used once a
        // shape is found.
        const PlanShape* shape = m_plan ? shape_at(size, *m_plan, mouse) : nullptr;
        if (!shape)
            return {};
        const std::string pointer = pointer_of(m_scene->document().value("objects", nlohmann::json::array()),
                                               "/objects", shape->name, *m_assets);
        return shape->name + ": " + (pointer.empty() ? std::string("(no pointer)") : pointer);
    }

private:
    // Given an error code, last_write_time returns its minimum time instead of throwing when the
    // file is missing. changed() tests for any difference, so a file that vanishes, or an older
    // copy put back, counts as changed too.
    fs::file_time_type modified() const {
        std::error_code error;
        return fs::last_write_time(m_file, error);
    }

    fs::path m_file;
    fs::path m_folder;
    fs::file_time_type m_time;
    std::unique_ptr<engine::Assets> m_assets;
    std::shared_ptr<const engine::SceneFile> m_scene;
    std::unique_ptr<engine::World> m_world;
    std::optional<LevelPlan> m_plan;
    std::vector<std::string> m_faults;
    std::vector<std::string> m_warnings;
    std::vector<PlanMark> m_marks;
};

} // namespace

// Returns 2 when the file or its data folder is not found, 1 when the window or canvas cannot be
// opened or the screenshot cannot be written, else 0. Components are registered first, because
// ViewedFile hands their registry to its assets.
int run_view(const Options& options) {
    register_all_components();
    std::error_code error;
    const fs::path viewed = resolve_data_path(options.view_file, find_data_folder(options.data, true));
    if (!fs::is_regular_file(viewed, error)) {
        std::fprintf(stderr, "rebound view: %s: no such file\n", options.view_file.c_str());
        return 2;
    }
    // own_assets_folder is asked only when no data folder was given in the options; if it has no
    // answer, find_data_folder decides.
    auto folder = options.data.empty() ? own_assets_folder(viewed) : std::nullopt;
    if (!folder)
        folder = find_data_folder(options.data);
    if (!folder)
        return 2;

    engine::WindowOptions window_options;
    window_options.title = "Rebound Duel - " + viewed.filename().string();
    window_options.size = options.size;
    std::string why;
    const auto window = engine::Window::open(window_options, why);
    const auto canvas = window ? engine::Canvas::open(*window, why) : nullptr;
    if (!canvas) {
        std::fprintf(stderr, "rebound view: %s\n", why.c_str());
        return 1;
    }

    ViewedFile file(viewed, *folder);
    file.read();
    std::printf("rebound view: showing %s; it is redrawn when the file changes, M draws the meshes, Esc "
                "closes\n",
                viewed.c_str());
    std::fflush(stdout);
    std::int64_t frame = 0;
    bool meshes = options.view_meshes;
    // pump() is called first, so each pass works on fresh input. With a limit of 3 frames, the
    // fourth pump is followed by the end of the loop, after three painted frames.
    while (!canvas->pump().quit && !(options.frames && frame >= *options.frames)) {
        ++frame;
        if (canvas->pump_state().key == 'm')
            meshes = !meshes;
        // Handled before the reread below, so a click is looked up in the plan last painted, not
        // in a newer one.
        if (canvas->pump_state().clicked)
            if (const std::string named = file.clicked(canvas->size(), canvas->pump_state().mouse);
                !named.empty()) {
                std::printf("%s\n", named.c_str());
                std::fflush(stdout);
            }
        if (frame % frames_between_checks == 0 && file.changed()) {
            file.read();
            std::printf("rebound view: %s changed, redrawn\n", viewed.c_str());
            std::fflush(stdout);
        }
        paint_plan(*canvas, file.view(meshes));
        canvas->finish(!options.screenshot.empty());
        canvas->pace(view_frame_rate);
    }
    // Written once the loop is over, so the picture is of the last frame.
    if (!options.screenshot.empty() && !canvas->last_picture().write_png(options.screenshot, why)) {
        std::fprintf(stderr, "rebound view: --screenshot: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
