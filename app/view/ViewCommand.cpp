#include "app/view/ViewCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "app/view/PlanPainter.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/Assets.hpp"
#include "platform/render/Canvas.hpp"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr int view_frame_rate = 30;
constexpr int frames_between_checks = 10; // a third of a second: a saved file shows almost at once

// The file as the viewer shows it: its plan, or its faults. Each read uses a fresh assets folder, so a
// template the file names is read again too.
class ViewedFile {
public:
    ViewedFile(fs::path file, fs::path folder) : m_file(std::move(file)), m_folder(std::move(folder)) {}

    void read() {
        m_plan.reset();
        m_faults.clear();
        m_time = modified();
        engine::Assets assets(m_folder, engine::component_registry(), engine::method_registry());
        engine::DataErrors errors;
        assets.load_project(errors);
        const auto scene = assets.load_file(m_file, errors);
        for (const engine::DataError& error : errors)
            m_faults.push_back(error.to_string());
        if (!scene)
            return;
        // Built under an inactive holder: nothing wakes, nothing moves.
        m_world = std::make_unique<engine::World>();
        m_world->log().set_echo(false);
        engine::GameObject& holder = m_world->create_object("view");
        holder.set_active(false);
        m_plan = make_level_plan(scene->build(*m_world, &holder));
    }

    // True when the file has changed on disk since it was read.
    bool changed() const { return modified() != m_time; }

    PlanView view() const { return {m_file.filename().string(), m_plan ? &*m_plan : nullptr, m_faults}; }

private:
    fs::file_time_type modified() const {
        std::error_code error;
        return fs::last_write_time(m_file, error);
    }

    fs::path m_file;
    fs::path m_folder;
    fs::file_time_type m_time;
    std::unique_ptr<engine::World> m_world;
    std::optional<LevelPlan> m_plan;
    std::vector<std::string> m_faults;
};

} // namespace

int run_view(const Options& options) {
    register_all_components();
    std::error_code error;
    const fs::path viewed = resolve_data_path(options.view_file, find_data_folder(options.data, true));
    if (!fs::is_regular_file(viewed, error)) {
        std::fprintf(stderr, "rebound view: %s: no such file\n", options.view_file.c_str());
        return 2;
    }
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
    std::printf("rebound view: showing %s; it is redrawn when the file changes, Esc closes\n",
                viewed.c_str());
    std::fflush(stdout);
    std::int64_t frame = 0;
    while (!canvas->pump().quit && !(options.frames && frame >= *options.frames)) {
        ++frame;
        if (frame % frames_between_checks == 0 && file.changed()) {
            file.read();
            std::printf("rebound view: %s changed, redrawn\n", viewed.c_str());
            std::fflush(stdout);
        }
        paint_plan(*canvas, file.view());
        canvas->finish(!options.screenshot.empty());
        canvas->pace(view_frame_rate);
    }
    if (!options.screenshot.empty() && !canvas->last_picture().write_png(options.screenshot, why)) {
        std::fprintf(stderr, "rebound view: --screenshot: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
