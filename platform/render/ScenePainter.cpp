#include "platform/render/ScenePainter.hpp"

#include "platform/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <tuple>

namespace engine {

namespace {

// Lit meshes come in two builds of one source. Flat shapes (boxes, planes, discs) take their light at the
// vertices, where their normals are all there is to know, and leave the pixel a shadow read and a
// blend: they are most of a tall screen, which a software rasteriser fills pixel by pixel. Round shapes
// (CURVED) light every pixel, with a highlight and a rim.
//
// The light: a warm key light from above and behind the player's end whose shadows come from the shadow
// map (its linear filter blends four comparisons: a soft edge), an ambient that runs from the sky above
// to the ground below, a soft wrap so the shade side is never black, and on round shapes a small
// highlight and a cool rim that lifts silhouettes off the pitch. A box with a bevel moves its vertices
// in (MeshBuilder::box) to round its edges, a width in world units whatever its scale.
constexpr const char* lit_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_surface;
layout(location = 11) in vec3 a_inset;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;
uniform vec3 u_light;
uniform vec3 u_sky;
uniform vec3 u_ground;
out vec3 v_shadow;
out float v_along;
out vec2 v_place;
flat out vec4 v_color;
flat out vec3 v_finish;
#ifdef CURVED
out vec3 v_normal;
out vec3 v_world;
#else
out vec3 v_ambient;
out vec3 v_sun;
#endif
void main() {
    vec3 scale = vec3(length(i_model0.xyz), length(i_model1.xyz), length(i_model2.xyz));
    vec3 local = a_position;
    vec3 n;
    if (i_surface.x > 0.0) {
        vec3 width = min(vec3(i_surface.x), scale * 0.2) / max(scale, vec3(1e-6));
        local -= sign(a_position) * a_inset * width;
        // A chamfer is as wide on both faces in the world, so its normal mixes their world normals
        // evenly, whatever the box's scale.
        n = normalize(mat3(normalize(i_normal0), normalize(i_normal1), normalize(i_normal2)) * a_normal);
    } else {
        n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    }
    vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(local, 1.0);
    // Looked up a little off the surface, so it never finds itself in the map.
    v_shadow = (u_shadow_matrix * vec4(world.xyz + n * u_shadow_offset, 1.0)).xyz;
    v_along = local.z * scale.z;
    v_place = vec2(world.x + world.y, world.z - world.y) * 12.0;
    v_color = i_color;
    v_finish = i_surface.yzw;
#ifdef CURVED
    v_normal = n;
    v_world = world.xyz;
#else
    float wrap = max((dot(n, u_light) + 0.4) / 1.4, 0.0);
    v_ambient = i_color.rgb * mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    v_sun = i_color.rgb * vec3(1.0, 0.95, 0.85) * (wrap * 0.85);
#endif
    gl_Position = u_view_projection * world;
}
)";

constexpr const char* lit_fragment = R"(
uniform highp sampler2DShadow u_shadow_map;
uniform float u_shadowed;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_sky;
uniform vec3 u_ground;
in vec3 v_shadow;
in float v_along;
in vec2 v_place;
flat in vec4 v_color;
flat in vec3 v_finish;
#ifdef CURVED
in vec3 v_normal;
in vec3 v_world;
#else
in vec3 v_ambient;
in vec3 v_sun;
#endif
out vec4 o_color;
// A repeatable speckle in 0..1 for each cell of a fine grid.
// Full 32-bit integers: a phone's default integer precision in a fragment shader may be 16 bits.
float speckle(vec2 p) {
    highp ivec2 cell = ivec2(floor(p));
    highp uvec2 u = uvec2(cell + 65536);
    highp uint h = (u.x * 73856093u) ^ (u.y * 19349663u);
    h = (h ^ (h >> 13u)) * 1274126177u;
    return float((h >> 8u) & 1023u) / 1023.0;
}
void main() {
    // Outside the map nothing casts.
    vec3 inside = step(vec3(0.0), v_shadow) * step(v_shadow, vec3(1.0));
    float lit = u_shadowed * inside.x * inside.y > 0.0 ? texture(u_shadow_map, v_shadow) : 1.0;
    float shade = mix(0.3, 1.0, lit);
#ifdef CURVED
    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_eye - v_world);
    float facing = dot(n, u_light);
    float wrap = max((facing + 0.4) / 1.4, 0.0);
    vec3 color = v_color.rgb * (mix(u_ground, u_sky, n.y * 0.5 + 0.5) +
                                vec3(1.0, 0.95, 0.85) * (wrap * 0.85 * shade));
    vec3 h = normalize(u_light + v);
    // Powers by multiplying: a software rasteriser pays for pow() as a log and an exponential.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    color += vec3(0.25) * (s32 * s8) * step(0.0, facing) * lit;
    float rim = 1.0 - max(dot(n, v), 0.0);
    color += vec3(0.55, 0.68, 0.9) * (0.45 * rim * rim * rim) * (1.0 - abs(n.y));
#else
    vec3 color = v_ambient + v_sun * shade;
#endif
    // Grain: a speckle over cells a twelfth of a unit across, fixed in the world.
    if (v_finish.x > 0.0)
        color *= 1.0 + v_finish.x * (speckle(v_place) - 0.5);
    if (v_finish.y > 0.0)
        color *= 1.0 - v_finish.z * mod(floor(v_along / v_finish.y), 2.0);
    o_color = vec4(color, v_color.a);
}
)";

// Quad corners arrive already in world space, so there is no model matrix. a_params carries the
// shape number in x and the additive share in y, as make_quad packs them.
constexpr const char* effect_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_params;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Premultiplied output: an additive quad writes no alpha, so it only adds light. The shader tells the
// shapes apart by their numbers in EffectShape.
static_assert(static_cast<int>(EffectShape::Solid) == 0 && static_cast<int>(EffectShape::Glow) == 1 &&
                  static_cast<int>(EffectShape::Disc) == 2 && static_cast<int>(EffectShape::Band) == 3 &&
                  static_cast<int>(EffectShape::Ring) == 4,
              "effect_fragment's shape numbers follow EffectShape");
constexpr const char* effect_fragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_params;
out vec4 o_color;
void main() {
    int shape = int(v_params.x + 0.5);
    float a = v_color.a;
    if (shape == 1) { // Glow
        float r = max(1.0 - length(v_uv), 0.0);
        a *= r * r;
    } else if (shape == 2) { // Disc
        float d = length(v_uv);
        a *= 1.0 - smoothstep(1.0 - max(fwidth(d), 0.02), 1.0, d);
    } else if (shape == 3) { // Band
        float r = max(1.0 - abs(v_uv.y), 0.0);
        a *= r;
    } else if (shape == 4) { // Ring
        float d = length(v_uv);
        float w = max(fwidth(d), 0.02);
        a *= smoothstep(0.78 - w, 0.86, d) * (1.0 - smoothstep(1.0 - w, 1.0, d));
    }
    if (a <= 0.002) discard;
    o_color = vec4(v_color.rgb * a, a * (1.0 - v_params.y));
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the clip-space points (-1,-1), (3,-1) and (-1,3),
// one triangle that covers the whole screen. With z equal to w it lies exactly at the far depth of
// 1.
constexpr const char* sky_vertex = R"(
out float v_height;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_height = corner.y * 0.5;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* sky_fragment = R"(
uniform vec3 u_top;
uniform vec3 u_bottom;
in float v_height;
out vec4 o_color;
void main() {
    o_color = vec4(mix(u_bottom, u_top, smoothstep(0.0, 1.0, v_height)), 1.0);
}
)";

constexpr glm::vec3 sun_direction{-0.35f, 0.85f, -0.4f}; // toward the light
constexpr float coarse_below_pixels = 40.0f;             // a unit shape's projected size, roughly
constexpr float shadow_below_alpha = 0.75f;              // fainter see-through shapes cast no shadow
constexpr float caster_height = 4.0f;                    // what casts onto the ground stands this tall
constexpr float ground_lift = 0.05f;                     // a shape whose top is lower casts no shadow
constexpr float ground_reach = 70.0f;                    // shadows fall no farther than this from the eye
constexpr float focus_below_size = 40.0f; // longer casters (the stands) do not stretch the shadow map

bool is_curved(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

// Closed shapes hide their own back faces, so draw_meshes can cull those. The other kinds are
// drawn from both sides, or they would vanish when seen from behind.
bool is_closed(MeshKind kind) {
    return kind == MeshKind::Box || kind == MeshKind::Sphere || kind == MeshKind::Capsule ||
           kind == MeshKind::Cylinder;
}

// A software rasteriser pays for every triangle: a character's two dozen parts at full roundness would
// cost more than the rest of the frame, and at their size nobody sees the difference.
MeshData shape_of(MeshKind kind, bool coarse) {
    switch (kind) {
    case MeshKind::Box:
        return MeshBuilder::box();
    case MeshKind::Sphere:
        return coarse ? MeshBuilder::sphere(0.5f, 8, 12) : MeshBuilder::sphere();
    case MeshKind::Capsule:
        return coarse ? MeshBuilder::capsule(0.5f, 2.0f, 3, 12) : MeshBuilder::capsule();
    case MeshKind::Cylinder:
        return coarse ? MeshBuilder::cylinder(0.5f, 2.0f, 12) : MeshBuilder::cylinder();
    case MeshKind::Plane:
        return MeshBuilder::plane();
    case MeshKind::Arrow:
        return MeshBuilder::arrow();
    // Humanoid gets the disc as well, so that init can fill a slot for it; mesh() turns that kind
    // away, so the slot is not drawn.
    case MeshKind::Disc:
    case MeshKind::Humanoid:
        break;
    }
    return coarse ? MeshBuilder::disc(0.5f, 16) : MeshBuilder::disc();
}

void set_matrix(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace

ScenePainter::~ScenePainter() {
    // init generates all of these names together, after the programs have built, so the one test
    // covers them all: a failed or skipped init leaves nothing to delete here. The GL context must
    // still be current.
    if (m_effect_vao) {
        glDeleteVertexArrays(1, &m_effect_vao);
        glDeleteBuffers(1, &m_effect_buffer);
        glDeleteBuffers(1, &m_effect_indices);
        glDeleteVertexArrays(1, &m_sky_vao);
        glDeleteBuffers(1, &m_instances);
    }
}

bool ScenePainter::init(bool gles, std::string& error) {
    if (!m_lit.build(lit_vertex, lit_fragment, gles, error) ||
        !m_lit_curved.build(lit_vertex, lit_fragment, gles, error, "#define CURVED 1\n") ||
        !m_effect.build(effect_vertex, effect_fragment, gles, error) ||
        !m_sky.build(sky_vertex, sky_fragment, gles, error) || !m_shadow_map.init(gles, error) ||
        !m_target.init(gles, error))
        return false;
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        m_meshes[i] = GpuMesh(shape_of(static_cast<MeshKind>(i), false));
        m_coarse_meshes[i] = GpuMesh(shape_of(static_cast<MeshKind>(i), true));
    }

    glGenBuffers(1, &m_instances);
    glGenVertexArrays(1, &m_sky_vao);
    glGenVertexArrays(1, &m_effect_vao);
    glGenBuffers(1, &m_effect_buffer);
    glGenBuffers(1, &m_effect_indices);
    glBindVertexArray(m_effect_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_effect_buffer);
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(EffectVertex, position));
    attribute(1, 2, offsetof(EffectVertex, uv));
    attribute(2, 4, offsetof(EffectVertex, color));
    attribute(3, 2, offsetof(EffectVertex, params));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_effect_indices);
    glBindVertexArray(0);
    return true;
}

void ScenePainter::begin(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& eye,
                         glm::ivec2 viewport, const glm::vec4& background) {
    m_view = view;
    m_projection = projection;
    m_eye = eye;
    m_viewport = glm::max(viewport, glm::ivec2(1));
    m_background = background;
    // Rows of the view's rotation are the camera's axes; the view mirrors z, so forward is negated.
    m_right = glm::vec3(view[0][0], view[1][0], view[2][0]);
    m_up = glm::vec3(view[0][1], view[1][1], view[2][1]);
    m_forward = -glm::vec3(view[0][2], view[1][2], view[2][2]);
    m_opaque.clear();
    m_translucent.clear();
    m_seen_through.clear();
    m_seen_through_rims.clear();
    m_casters.clear();
    m_effects.clear();
}

// Distance along the view direction, not straight-line distance to the eye; it is negative behind
// the camera.
float ScenePainter::depth_of(const glm::vec3& p) const {
    return glm::dot(p - m_eye, m_forward);
}

void ScenePainter::seen_through(MeshKind kind, const glm::mat4& model, const glm::vec4& color, float fill) {
    if (kind == MeshKind::Humanoid || color.a <= 0.0f)
        return;
    const glm::vec3 centre(model[3]);
    m_seen_through.push_back({kind, model, glm::vec4(glm::vec3(color), color.a * fill), depth_of(centre),
                              0.0f, glm::vec4(0.0f), false, glm::determinant(glm::mat3(model)) < 0.0f,
                              false});
    const float across = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                   glm::length(glm::vec3(model[2]))});
    const glm::vec3 right = m_right * (across * 0.5f);
    const glm::vec3 up = m_up * (across * 0.5f);
    m_seen_through_rims.push_back(
        make_quad({centre - right - up, centre + right - up, centre + right + up, centre - right + up},
                  {color, EffectShape::Ring, 0.0f}));
}

void ScenePainter::mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& color, bool translucent,
                        bool coarse, const SurfaceStyle& surface, bool casts) {
    if (kind == MeshKind::Humanoid || color.a <= 0.0f)
        return;
    const float depth = depth_of(glm::vec3(model[3]));
    // Round shapes that cover little of the screen (the crowd, far props) lose nothing seen by coarseness.
    const float radius = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                   glm::length(glm::vec3(model[2]))});
    const float pixels =
        radius * m_projection[1][1] * 0.5f * static_cast<float>(m_viewport.y) / std::max(depth, 0.01f);
    const glm::vec4 finish(kind == MeshKind::Box ? surface.bevel : 0.0f, surface.grain, surface.band,
                           surface.band_shade);
    MeshDraw draw{kind,
                  model,
                  color,
                  depth,
                  pixels,
                  finish,
                  coarse || pixels < coarse_below_pixels,
                  glm::determinant(glm::mat3(model)) < 0.0f,
                  casts && is_closed(kind) && color.a >= shadow_below_alpha};
    (translucent ? m_translucent : m_opaque).push_back(draw);
    // What does not rise above the ground (the pitch, the land round it) casts onto nothing that shows.
    const float top = model[3].y + 0.5f *
                                       (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y)) *
                                       (kind == MeshKind::Box ? 1.0f : 2.0f);
    if (draw.casts && top > ground_lift) {
        // The light's view needs no roundness: the coarse shapes fill the same shadow for less.
        draw.coarse = true;
        m_casters.push_back(draw);
    }
}

// Corners must run round the quad in order, since make_quad gives them texture coordinates by
// position and draw_effects splits the quad along the line from corner 0 to corner 2.
void ScenePainter::effect_quad(const std::array<glm::vec3, 4>& corners, const EffectStyle& style) {
    if (style.color.a > 0.0f)
        m_effects.push_back(make_quad(corners, style));
}

ScenePainter::EffectQuad ScenePainter::make_quad(const std::array<glm::vec3, 4>& corners,
                                                 const EffectStyle& style) const {
    // Coordinates run from -1 to 1 with the centre at 0, so in the shader length(v_uv) reaches 1
    // at the middle of each edge and the round shapes fit inside the quad.
    static constexpr std::array<glm::vec2, 4> uvs{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
    EffectQuad q;
    // The shape goes as a float because it shares a float attribute; the shader adds 0.5 before
    // truncating to get the whole number back.
    const glm::vec2 params(static_cast<float>(style.shape), std::clamp(style.additive, 0.0f, 1.0f));
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        q.corners[i] = EffectVertex{corners[i], uvs[i], style.color, params};
        centre += corners[i] * 0.25f;
    }
    // One depth for the whole quad, taken at the average of its corners, is what draw_effects
    // sorts by.
    q.depth = depth_of(centre);
    return q;
}

// Builds a quad in the camera's plane from the axes begin() took from the view. `roll` is in
// radians and turns those axes: at a quarter turn the quad's right becomes the camera's up, and
// its up the camera's left. `size` is the full width and height, hence the halves.
void ScenePainter::billboard(const glm::vec3& centre, glm::vec2 size, float roll, const EffectStyle& style) {
    const float c = std::cos(roll);
    const float s = std::sin(roll);
    const glm::vec3 right = (m_right * c + m_up * s) * (size.x * 0.5f);
    const glm::vec3 up = (m_up * c - m_right * s) * (size.y * 0.5f);
    effect_quad({centre - right - up, centre + right - up, centre + right + up, centre - right + up}, style);
}

void ScenePainter::end() {
    draw_shadow_map();
    m_target.begin(m_viewport);
    glViewport(0, 0, m_viewport.x, m_viewport.y);
    glDepthMask(GL_TRUE);
    // Depth only: the sky fills every pixel nothing else covers.
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    draw_meshes(m_opaque, false);
    // The sky goes behind what is drawn, after it, so the depth test spares the pixels it would not show.
    glDepthMask(GL_FALSE);
    draw_background();

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::sort(m_translucent.begin(), m_translucent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    draw_meshes(m_translucent, true);
    // Only where something opaque stands nearer than the mesh.
    glDepthFunc(GL_GREATER);
    draw_meshes(m_seen_through, true);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_effects(m_seen_through_rims, true);
    glDepthFunc(GL_LEQUAL);

    draw_effects(m_effects, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    m_target.finish();
}

std::tuple<bool, MeshKind, bool> ScenePainter::run_key(const MeshDraw& d) {
    return {d.coarse, d.kind, d.mirrored};
}

std::array<glm::vec3, 4> ScenePainter::ground_seen() const {
    // Where the corners of the screen meet the ground (y = 0), or the point below them as far off as
    // shadows reach when they look above the horizon.
    const glm::mat4 to_world = glm::inverse(m_projection * m_view);
    std::array<glm::vec3, 4> points{};
    static constexpr std::array<glm::vec2, 4> corners{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                      glm::vec2(-1, 1)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec4 far = to_world * glm::vec4(corners[i], 1.0f, 1.0f);
        glm::vec3 dir = glm::vec3(far) / far.w - m_eye;
        dir /= std::max(glm::length(dir), 1e-6f);
        float t = ground_reach;
        if (dir.y < -1e-4f)
            t = std::min(t, -m_eye.y / dir.y);
        glm::vec3 p = m_eye + dir * std::max(t, 0.0f);
        p.y = 0.0f;
        points[i] = p;
    }
    return points;
}

void ScenePainter::draw_shadow_map() {
    m_shadowed = m_shadow_map.ready() && !m_casters.empty();
    if (!m_shadowed)
        return;
    std::array<glm::vec3, 4> ground = ground_seen();
    // Only as far as what casts: the map's texels go to the arena, not to the stands' far rows. Long
    // scenery (the stands) falls outside the box where it reaches past it, and is drawn unshadowed there.
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const MeshDraw& d : m_casters) {
        const glm::vec2 reach(std::abs(d.model[0].x) + std::abs(d.model[1].x) + std::abs(d.model[2].x),
                              std::abs(d.model[0].z) + std::abs(d.model[1].z) + std::abs(d.model[2].z));
        if (std::max(reach.x, reach.y) > focus_below_size)
            continue;
        const glm::vec2 at(d.model[3].x, d.model[3].z);
        lo = glm::min(lo, at - reach);
        hi = glm::max(hi, at + reach);
    }
    if (lo.x <= hi.x)
        for (glm::vec3& p : ground) {
            p.x = std::clamp(p.x, lo.x - 1.0f, hi.x + 1.0f);
            p.z = std::clamp(p.z, lo.y - 1.0f, hi.y + 1.0f);
        }
    m_shadow_map.fit(glm::normalize(sun_direction), ground, caster_height);
    m_shadow_map.begin();
    // Both faces: thin parts (a hand, a flat block) must shadow whichever side the light meets first.
    draw_runs(m_casters, false, false);
    m_shadow_map.end();
}

void ScenePainter::draw_background() {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_sky.use();
    const glm::vec3 base(m_background);
    // Both ends derive from the background colour: a channel of 0.4 becomes 0.55 for the top
    // colour and 0.22 for the bottom one.
    const glm::vec3 top = glm::mix(base, glm::vec3(1.0f), 0.25f);
    const glm::vec3 bottom = base * 0.55f;
    glUniform3f(m_sky.uniform("u_top"), top.r, top.g, top.b);
    glUniform3f(m_sky.uniform("u_bottom"), bottom.r, bottom.g, bottom.b);
    // This vertex array has no attributes, as the shader works from gl_VertexID alone, but core
    // OpenGL still requires one to be bound for a draw.
    glBindVertexArray(m_sky_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void ScenePainter::draw_meshes(std::vector<MeshDraw>& draws, bool keep_order) {
    if (draws.empty())
        return;
    // Draws of one shape and facing go out as one instanced call: a software rasteriser pays dearly for
    // each call. Blended draws keep their far-to-near order and join only their neighbours.
    // Inside one call the smaller go first: what stands on the ground (and the ground itself before the
    // land round the arena) fills its pixels before the big surfaces behind it, whose hidden pixels the
    // depth test then turns away before shading. On a tall phone's screen, under a software rasteriser,
    // those pixels are most of the frame's cost.
    if (!keep_order)
        std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
            return run_key(a) != run_key(b) ? run_key(a) < run_key(b) : a.pixels < b.pixels;
        });
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_shadow_map.texture());
    const glm::vec3 light = glm::normalize(sun_direction);
    for (const ShaderProgram* program : {&m_lit, &m_lit_curved}) {
        program->use();
        set_matrix(program->uniform("u_view_projection"), m_projection * m_view);
        set_matrix(program->uniform("u_shadow_matrix"), m_shadow_map.texture_matrix());
        glUniform1f(program->uniform("u_shadow_offset"), m_shadow_map.texel_world() * 1.5f);
        glUniform1f(program->uniform("u_shadowed"), m_shadowed ? 1.0f : 0.0f);
        glUniform1i(program->uniform("u_shadow_map"), 0);
        glUniform3f(program->uniform("u_light"), light.x, light.y, light.z);
        glUniform3f(program->uniform("u_eye"), m_eye.x, m_eye.y, m_eye.z);
        glUniform3f(program->uniform("u_sky"), 0.46f, 0.52f, 0.64f);
        glUniform3f(program->uniform("u_ground"), 0.28f, 0.25f, 0.22f);
    }
    draw_runs(draws, true, true);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ScenePainter::draw_runs(const std::vector<MeshDraw>& draws, bool cull, bool lit) {
    m_instance_data.clear();
    for (const MeshDraw& d : draws)
        m_instance_data.push_back(
            {d.model, d.color, glm::transpose(glm::inverse(glm::mat3(d.model))), d.surface});
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instance_data.size() * sizeof(GpuMesh::Instance)),
                 m_instance_data.data(), GL_STREAM_DRAW);
    for (std::size_t first = 0; first < draws.size();) {
        std::size_t end = first + 1;
        while (end < draws.size() && run_key(draws[end]) == run_key(draws[first]))
            ++end;
        const MeshDraw& d = draws[first];
        if (lit)
            (is_curved(d.kind) ? m_lit_curved : m_lit).use();
        // The camera's view mirrors z, so outward faces (counter-clockwise in world space) reach the
        // screen clockwise; a mirrored model flips them once more.
        if (cull && is_closed(d.kind)) {
            glEnable(GL_CULL_FACE);
            glFrontFace(d.mirrored ? GL_CCW : GL_CW);
        } else
            glDisable(GL_CULL_FACE);
        (d.coarse ? m_coarse_meshes : m_meshes)[static_cast<std::size_t>(d.kind)].draw_instanced(
            m_instances, first, static_cast<GLsizei>(end - first));
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Turns the quads into one vertex and index stream and draws them in a single call. Triangles
// blend in index order, so sorting the quads far to near is enough. Shadows pass false and stay in
// the order they were submitted.
void ScenePainter::draw_effects(std::vector<EffectQuad>& quads, bool depth_sorted) {
    if (quads.empty())
        return;
    if (depth_sorted)
        std::sort(quads.begin(), quads.end(),
                  [](const EffectQuad& a, const EffectQuad& b) { return a.depth > b.depth; });
    m_stream.clear();
    m_stream_indices.clear();
    for (const EffectQuad& q : quads) {
        // Indices count from the quad's first vertex: the second quad has base 4 and gives 4, 5, 6
        // and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(m_stream.size());
        m_stream.insert(m_stream.end(), q.corners.begin(), q.corners.end());
        m_stream_indices.insert(m_stream_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Quads may face either way, as their corners come from the caller, so neither side is culled.
    glDisable(GL_CULL_FACE);
    m_effect.use();
    set_matrix(m_effect.uniform("u_view_projection"), m_projection * m_view);
    glBindVertexArray(m_effect_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_effect_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_stream.size() * sizeof(EffectVertex)),
                 m_stream.data(), GL_STREAM_DRAW);
    // This upload reaches m_effect_indices through the vertex array bound above, so that binding
    // has to come first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_stream_indices.size() * sizeof(std::uint32_t)),
                 m_stream_indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_stream_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
