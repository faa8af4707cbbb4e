#pragma once
// A generated arena for the scaling benchmark: the helpers' template (level_13: walls, goals, blocks, both
// characters and the ball) with its two helpers replaced by `helpers` of them, each pacing a short stride
// on a grid over both halves that leaves room round the characters and the ball. Written to a temporary
// file and played through --test-level, so the game reads it as any level.

#include "GameRun.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline const std::filesystem::path arena_base = assets_folder / "levels" / "level_13.json";

// Grid points for helpers, spread evenly: the first n of them cover both halves for any n.
inline std::vector<glm::vec2> arena_spots() {
    const std::vector<glm::vec2> keep_clear{
        {0.0f, -10.0f}, {0.0f, -8.5f}, {0.0f, 10.0f}}; // player, ball, opponent
    std::vector<glm::vec2> spots;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 9; ++column)
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec2 at(-7.0f + 1.75f * static_cast<float>(column),
                                   side * (2.5f + 1.5f * static_cast<float>(row)));
                bool clear = true;
                for (const glm::vec2& c : keep_clear)
                    clear = clear && glm::distance(at, c) > 2.3f;
                if (clear)
                    spots.push_back(at);
            }
    // A fixed stride through the list, so the first few already lie all over the pitch.
    std::vector<glm::vec2> spread;
    const std::size_t n = spots.size();
    for (std::size_t i = 0; i < n; ++i)
        spread.push_back(spots[(i * 37) % n]);
    return spread;
}

// Writes the arena with `helpers` helpers and returns its path.
inline std::filesystem::path write_arena(int helpers) {
    std::ifstream in(arena_base);
    nlohmann::json level = nlohmann::json::parse(in);
    nlohmann::json helper;
    nlohmann::json objects = nlohmann::json::array();
    for (const nlohmann::json& object : level["objects"]) {
        if (object.value("tag", "") == "Helper") {
            helper = object;
            continue;
        }
        objects.push_back(object);
    }
    const std::vector<glm::vec2> spots = arena_spots();
    if (helper.is_null() || static_cast<std::size_t>(helpers) > spots.size())
        throw std::runtime_error("the arena cannot hold that many helpers");
    for (int i = 0; i < helpers; ++i) {
        const glm::vec2 at = spots[static_cast<std::size_t>(i)];
        const std::string name = "Helper" + std::to_string(i);
        nlohmann::json h = helper;
        h["name"] = name;
        h["position"] = {at.x, 1.0f, at.y};
        auto& fields = h["components"]["Helpers"];
        fields["render"] = name + "/Model";
        fields["smoke"] = name + "/Smoke";
        // Paces 0.7 toward the centre line and back.
        fields["nextStepZ"] = at.y - std::copysign(0.7f, at.y);
        objects.push_back(h);
    }
    level["name"] = "arena_" + std::to_string(helpers);
    level["objects"] = objects;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rebound-arena-" + std::to_string(helpers) + ".json");
    std::ofstream(file) << level.dump(1);
    return file;
}

// A headless autoplay session playing the arena.
inline Options arena_options(int helpers, std::int64_t frames = match_frames) {
    Options options = headless_options(0, frames);
    // Relative to the working folder: an absolute path would be taken for one inside the assets folder.
    options.test_level = std::filesystem::relative(write_arena(helpers)).string();
    return options;
}

} // namespace bench
