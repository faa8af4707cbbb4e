#pragma once
// What the level viewer draws of a template, seen from above: one shape per object that matters on the
// pitch (floor, walls, blocks, goals, portals, helpers, obstacles, bombs, the characters and the ball),
// with its footprint on the x-z plane, and the marks of how it moves or links (a portal's partner, a
// helper's pacing line or circle, an obstacle's slide and spin). Beside them, the footprint of every mesh
// drawn in play, parts of characters included, to lay over the colliders.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

struct PlanShape {
    enum class Kind {
        Floor,
        Wall,
        Block,
        PlayerGoal,
        EnemyGoal,
        Portal,
        Helper,
        Obstacle,
        Bomb,
        Player,
        Enemy,
        Ball
    };
    Kind kind;
    std::string name;       // the object's path of names in the file
    glm::vec2 centre{0.0f}; // world (x, z)
    glm::vec2 half{0.5f};   // half extents along x and z of its footprint (of its bounding box if turned)
    bool round = false;     // drawn as a disc
    int link = -1;          // Portal: index of the partner shape
    bool has_path = false;  // a line it moves along: helper pacing, obstacle slide
    glm::vec2 path_end{0.0f};
    float orbit = 0.0f; // radius of a circling helper's path, or of a spinning obstacle's sweep
    glm::vec2 orbit_centre{0.0f};
    float square = 0.0f; // half-width of a wandering helper's square of targets
};

// Characters and helpers are drawn as discs whatever their collider.
inline bool shape_drawn_as_disc(PlanShape::Kind kind) {
    return kind == PlanShape::Kind::Player || kind == PlanShape::Kind::Enemy ||
           kind == PlanShape::Kind::Helper;
}

// What a renderer draws, seen from above: the x-z footprint of its mesh as the object's transform places it.
struct PlanMesh {
    std::string name; // the object's path of names in the file
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.5f};
    bool round = false;
    glm::vec4 colour{1.0f}; // its first material's
};

struct LevelPlan {
    std::vector<PlanShape> shapes; // floor first, then in file order
    std::vector<PlanMesh> meshes;  // in file order
};

// The plan of the objects under `root` (a template built, nothing woken).
LevelPlan make_level_plan(const engine::GameObject& root);
