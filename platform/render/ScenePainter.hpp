#pragma once
// Draws the 3D layer of one frame from a camera: lit procedural meshes in their material colours, with
// the key light's shadows, surfaces that can be bevelled, grained and banded, translucent meshes, and
// effect quads (sprites, trail ribbons, particles), smoothed at the edges (FrameTarget).
//
// Calls between begin() and end() only queue; end() draws the shadow map, then in the order that keeps
// blending right: opaque meshes, the background, translucent meshes far to near, the hidden parts of
// meshes seen through what stands in front of them, effect quads far to near.

#include "platform/graphics/Renderer.hpp"
#include "platform/render/FrameTarget.hpp"
#include "platform/render/GpuMesh.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/ShadowMap.hpp"

#include <array>
#include <glm/mat4x4.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// How an effect quad fills its corners' uv (-1..1 across the quad).
enum class EffectShape {
    Solid, // the whole quad
    Glow,  // a soft spot, brightest in the centre
    Disc,  // a round dot with a crisp edge
    Band,  // soft along its sides only (v), for ribbons
    Ring,  // a thin round outline with soft edges, for shock rings and warnings
};

// How a lit surface is finished. Zero everywhere is a plain surface.
struct SurfaceStyle {
    float bevel = 0.0f;      // a box's edges round off over this many world units
    float grain = 0.0f;      // a fine speckle of the colour, 0..1 of its brightness
    float band = 0.0f;       // bands this many world units long alternate along the object's z
    float band_shade = 0.0f; // how much darker every other band is, 0..1
};

struct EffectStyle {
    glm::vec4 color{1.0f};
    EffectShape shape = EffectShape::Solid;
    float additive = 0.0f; // 0 blends over what is behind, 1 adds light to it
};

class ScenePainter {
public:
    ScenePainter() = default;
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;
    ~ScenePainter();

    bool init(bool gles, std::string& error);

    // `viewport` in pixels; `background` tints the sky gradient behind everything.
    void begin(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& eye, glm::ivec2 viewport,
               const glm::vec4& background);
    // `coarse` draws round shapes with fewer triangles, for small parts (a character's limbs). Opaque
    // closed shapes (and nearly opaque translucent ones) cast shadows unless `casts` is false.
    void mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& color, bool translucent,
              bool coarse = false, const SurfaceStyle& surface = {}, bool casts = true);
    // The parts of a round mesh (a ball) that opaque meshes hide, drawn over them: faintly filled in
    // `color` at `fill` of its alpha and rimmed in it, so what matters shows through what stands in front
    // of it. The mesh itself is drawn by mesh().
    void seen_through(MeshKind kind, const glm::mat4& model, const glm::vec4& color, float fill);
    // A quad through four world points (counter-clockwise), uv -1..1 from the first corner.
    void effect_quad(const std::array<glm::vec3, 4>& corners, const EffectStyle& style);
    // A camera-facing quad of `size` world units, turned by `roll` radians on the screen.
    void billboard(const glm::vec3& centre, glm::vec2 size, float roll, const EffectStyle& style);
    void end();

    const glm::vec3& eye() const { return m_eye; }
    // The camera's axes across and up the screen, in the world.
    const glm::vec3& right() const { return m_right; }
    const glm::vec3& up() const { return m_up; }

private:
    struct MeshDraw {
        MeshKind kind;
        glm::mat4 model;
        glm::vec4 color;
        float depth;       // from the eye, for sorting translucent draws
        float pixels;      // about how far it reaches across the screen
        glm::vec4 surface; // bevel, grain, band, band shade
        bool coarse;
        bool mirrored; // a negative scale turns its faces inside out
        bool casts;
    };
    struct EffectVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 params; // shape, additive
    };
    struct EffectQuad {
        std::array<EffectVertex, 4> corners;
        float depth;
    };

    // Draws of one run share a shape, a roundness and a facing, and go out as one instanced call.
    static std::tuple<bool, MeshKind, bool> run_key(const MeshDraw& d);
    std::array<glm::vec3, 4> ground_seen() const;
    void draw_shadow_map();
    void draw_background();
    // `keep_order` for blended draws, already sorted far to near.
    void draw_meshes(std::vector<MeshDraw>& draws, bool keep_order);
    // Uploads the instances of `draws` and draws each run of one shape and facing, with the lit program
    // for its shape when `lit`, else with the program bound.
    void draw_runs(const std::vector<MeshDraw>& draws, bool cull, bool lit);
    void draw_effects(std::vector<EffectQuad>& quads, bool depth_sorted);
    float depth_of(const glm::vec3& p) const;
    EffectQuad make_quad(const std::array<glm::vec3, 4>& corners, const EffectStyle& style) const;

    ShaderProgram m_lit;        // flat shapes
    ShaderProgram m_lit_curved; // round shapes
    ShaderProgram m_effect;
    ShaderProgram m_sky;
    ShadowMap m_shadow_map;
    FrameTarget m_target;
    std::array<GpuMesh, 7> m_meshes;        // by MeshKind, humanoid excepted
    std::array<GpuMesh, 7> m_coarse_meshes; // the same with fewer triangles
    GLuint m_effect_vao = 0;
    GLuint m_effect_buffer = 0;
    GLuint m_effect_indices = 0;
    GLuint m_sky_vao = 0;
    GLuint m_instances = 0; // model matrices and colours of a pass's meshes

    glm::mat4 m_view{1.0f};
    glm::mat4 m_projection{1.0f};
    glm::vec3 m_eye{0.0f};
    glm::vec3 m_forward{0.0f, 0.0f, 1.0f};
    glm::vec3 m_right{1.0f, 0.0f, 0.0f};
    glm::vec3 m_up{0.0f, 1.0f, 0.0f};
    glm::ivec2 m_viewport{1};
    glm::vec4 m_background{0.0f};
    bool m_shadowed = false; // this frame's shadow map is drawn

    std::vector<MeshDraw> m_opaque;
    std::vector<MeshDraw> m_translucent;
    std::vector<MeshDraw> m_seen_through;
    std::vector<EffectQuad> m_seen_through_rims;
    std::vector<MeshDraw> m_casters;
    std::vector<EffectQuad> m_effects;
    std::vector<EffectVertex> m_stream; // reused each frame
    std::vector<std::uint32_t> m_stream_indices;
    std::vector<GpuMesh::Instance> m_instance_data;
};

} // namespace engine
