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
    // Ready for a bevel of any width: each face is a 3 x 3 grid whose inner lines sit on the face's edges
    // and whose outer ring sits on the edges of the cube. With the insets applied (each vertex moved
    // toward the centre by `inset` bevel widths along each axis, see bevelled()), the inner lines move in
    // by one width and the outer ring to the middle of a 45-degree chamfer, where neighbouring faces meet
    // with the same normal: a rounded edge. Without them it is the plain cube.
    static MeshData box(const glm::vec3& size = glm::vec3(1.0f));
    // `mesh` with its insets applied for a bevel `width` wide on a box of `scale` (what the shader does).
    static MeshData bevelled(const MeshData& mesh, const glm::vec3& scale, float width);
    // `rings` and `segments` trade roundness for triangles.
    static MeshData sphere(float radius = 0.5f, int rings = 16, int segments = 24);
    static MeshData capsule(float radius = 0.5f, float height = 2.0f, int rings = 8, int segments = 20);
    static MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshData plane(float size = 10.0f);
    static MeshData arrow();
    static MeshData disc(float radius = 0.5f, int segments = 32);
};

} // namespace engine
