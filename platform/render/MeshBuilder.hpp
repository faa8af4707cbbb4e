#pragma once
// The procedural shapes every renderer draws with. Sizes follow the usual unit primitives so level
// designers can scale them by eye:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1, centred
//   capsule   radius 0.5, height 2 along y, centred
//   cylinder  radius 0.5, height 2 along y, centred
//   plane     10 x 10 on the x-z plane, facing +y
//   arrow     flat on the x-z plane, from the origin 1 unit along +z, 0.5 wide, just above y = 0
//   disc      radius 0.5 on the x-z plane, facing +y
// The humanoid is not one mesh but parts of these shapes, see HumanoidRig.

#include "platform/render/MeshData.hpp"

namespace engine {

class MeshBuilder {
public:
    static MeshData box(const glm::vec3& size = glm::vec3(1.0f));
    // `rings` and `segments` trade roundness for triangles.
    static MeshData sphere(float radius = 0.5f, int rings = 16, int segments = 24);
    static MeshData capsule(float radius = 0.5f, float height = 2.0f, int rings = 8, int segments = 20);
    static MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshData plane(float size = 10.0f);
    static MeshData arrow();
    static MeshData disc(float radius = 0.5f, int segments = 32);
};

} // namespace engine
