/*
 * Lists what the level managers of the project's scenes refer to, by building scenes and templates
 * in a scratch world and reading the result. Each scene is built, its LevelManager components are
 * found, and each template in their two lists is built, counted and destroyed in turn. The file
 * names met on the way are collected, so a last pass over the folders can print the files left
 * out. Faults gather in one list throughout and decide the exit status at the end.
 */
#include "app/LevelsCommand.hpp"

#include "app/DataFolder.hpp"
#include "app/Registration.hpp"
#include "game/characters/EnemyController.hpp"
#include "game/characters/Helpers.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/props/Bomba.hpp"
#include "game/props/Moving.hpp"
#include "game/props/Portal.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/data/Assets.hpp"

#include <cstdio>
#include <set>

namespace fs = std::filesystem;

namespace {

// Objects built here hang under an inactive holder, so nothing of them wakes or acts.
struct Scratch {
    engine::World world;
    engine::GameObject* holder;
    Scratch() {
        world.log().set_echo(false);
        holder = &world.create_object("levels");
        holder->set_active(false);
    }
};

// The true argument takes in inactive objects, which matters because everything built here hangs
// under the inactive holder.
template <class T> std::size_t count(const engine::GameObject& root) {
    return root.get_components_in_children<T>(true).size();
}

void print_template(Scratch& scratch, std::size_t index, const engine::TemplateRef& level, bool tutorial) {
    if (level.file.empty()) { // a list may leave a step empty on purpose (the tutorial's step 1 ends it)
        std::printf("  %2zu  (no template)\n", index);
        return;
    }
    if (!level) {
        std::printf("  %2zu  %s  (does not load)\n", index, level.file.c_str());
        return;
    }
    engine::GameObject& root = level.prefab->build(scratch.world, scratch.holder);
    // The first controller found decides the goals: at y 2.5 the match goes to 3, while y 0 or
    // below, no controller or a tutorial step gives 1.
    const auto* enemy = root.get_component_in_children<EnemyController>(true);
    // The tutorial is one goal; a regular match three against a raised opponent, else one.
    const int goals = tutorial || !enemy || enemy->transform().position().y <= 0.0f ? 1 : 3;
    // The singular gets a trailing space, so "goal " and "goals" are equally wide and the columns
    // after them line up.
    std::printf("  %2zu  %-28s %-14s to %d goal%s  helpers %zu  bombs %zu  portals %zu  obstacles %zu\n",
                index, level.file.c_str(), root.name().c_str(), goals, goals == 1 ? " " : "s",
                count<Helpers>(root), count<Bomba>(root), count<Portal>(root), count<Moving>(root));
    scratch.world.destroy(root);
}

// The template files under `folder` of the assets, relative to it ("levels/level_01.json").
std::set<std::string> template_files(const fs::path& root, const char* folder) {
    // The set sorts the names, as directory iteration promises no order. A folder that cannot be
    // read sets the error code instead of throwing, and the result is then empty.
    std::set<std::string> files;
    std::error_code error;
    for (auto it = fs::directory_iterator(root / folder, error); !error && it != fs::directory_iterator();
         it.increment(error))
        if (it->path().extension() == ".json")
            files.insert(std::string(folder) + "/" + it->path().filename().string());
    return files;
}

} // namespace

int run_levels(const Options& options) {
    register_all_components();
    const auto data = find_data_folder(options.data);
    if (!data)
        return 2;
    engine::Assets assets(*data, engine::component_registry(), engine::method_registry());
    engine::DataErrors errors;
    assets.load_project(errors);

    Scratch scratch;
    std::set<std::string> listed;
    bool any_manager = false;
    for (const std::string& scene_name : assets.scene_names()) {
        // A scene that does not load is skipped and the listing goes on; its faults are printed
        // after it.
        const auto scene = assets.load_scene(scene_name, errors);
        if (!scene)
            continue;
        engine::GameObject& root = scene->build(scratch.world, scratch.holder);
        for (const LevelManager* manager : root.get_components_in_children<LevelManager>(true)) {
            any_manager = true;
            std::printf("scenes/%s.json, %s: levels\n", scene_name.c_str(),
                        manager->game_object().name().c_str());
            for (std::size_t i = 0; i < manager->levels.size(); ++i)
                print_template(scratch, i, manager->levels[i], false);
            std::printf("scenes/%s.json, %s: level_Tutorial\n", scene_name.c_str(),
                        manager->game_object().name().c_str());
            for (std::size_t i = 0; i < manager->level_Tutorial.size(); ++i)
                print_template(scratch, i, manager->level_Tutorial[i], true);
            // Empty steps are collected too, which does no harm: an empty name matches no file
            // found on disk.
            for (const auto* list : {&manager->levels, &manager->level_Tutorial})
                for (const engine::TemplateRef& level : *list)
                    listed.insert(level.file);
        }
        // The managers belong to this copy of the scene, so it may go only after their lists are
        // printed and the names copied.
        scratch.world.destroy(root);
    }
    if (!any_manager)
        std::printf("no scene holds a LevelManager\n");
    // Names are compared as exact text, so a list entry covers a file only when it is spelled as
    // template_files builds it.
    for (const char* folder : {"levels", "tutorial"})
        for (const std::string& file : template_files(*data, folder))
            if (!listed.contains(file))
                std::printf("not in any list: %s\n", file.c_str());
    for (const engine::DataError& error : errors)
        std::fprintf(stderr, "%s\n", error.to_string().c_str());
    return errors.empty() ? 0 : 1;
}
