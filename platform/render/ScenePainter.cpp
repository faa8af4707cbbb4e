#include "platform/render/ScenePainter.hpp"

#include "platform/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <tuple>

namespace engine {

namespace {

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
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_color = i_color;
    gl_Position = u_view_projection * world;
}
)";

// A warm sun from above and behind the player's end, a sky-to-ground ambient, a soft wrap so the shade
// side is never black, a small highlight and a rim that lifts silhouettes off the pitch.
constexpr const char* lit_fragment = R"(
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_sky;
uniform vec3 u_ground;
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_eye - v_world);
    if (dot(n, v) < 0.0 && abs(n.y) > 0.99) n = -n;
    float facing = dot(n, u_light);
    float wrap = max((facing + 0.4) / 1.4, 0.0);
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 color = v_color.rgb * (ambient + vec3(1.0, 0.96, 0.88) * wrap * 0.72);
    vec3 h = normalize(u_light + v);
    // Powers by multiplying: a software rasteriser pays for pow() as a log and an exponential on every
    // pixel, and these pixels are most of a tall screen.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    color += vec3(0.22) * (s32 * s8) * step(0.0, facing);
    float rim = 1.0 - max(dot(n, v), 0.0);
    color += u_sky * 0.18 * (rim * rim * rim);
    o_color = vec4(color, v_color.a);
}
)";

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
                  static_cast<int>(EffectShape::Blob) == 4,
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
    } else if (shape == 4) { // Blob
        a *= 1.0 - smoothstep(0.3, 1.0, length(v_uv));
    }
    if (a <= 0.002) discard;
    o_color = vec4(v_color.rgb * a, a * (1.0 - v_params.y));
}
)";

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
        !m_effect.build(effect_vertex, effect_fragment, gles, error) ||
        !m_sky.build(sky_vertex, sky_fragment, gles, error))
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
    m_shadows.clear();
    m_effects.clear();
}

float ScenePainter::depth_of(const glm::vec3& p) const {
    return glm::dot(p - m_eye, m_forward);
}

void ScenePainter::mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& color, bool translucent,
                        bool coarse) {
    if (kind == MeshKind::Humanoid || color.a <= 0.0f)
        return;
    const float depth = depth_of(glm::vec3(model[3]));
    // Round shapes that cover little of the screen (the crowd, far props) lose nothing seen by coarseness.
    const float radius = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                   glm::length(glm::vec3(model[2]))});
    const float pixels =
        radius * m_projection[1][1] * 0.5f * static_cast<float>(m_viewport.y) / std::max(depth, 0.01f);
    MeshDraw draw{kind, model, color, depth, pixels, coarse || pixels < coarse_below_pixels, false};
    (translucent ? m_translucent : m_opaque).push_back(draw);
}

void ScenePainter::blob_shadow(const glm::vec3& position, float radius) {
    // Fades out and spreads as the caster rises, gone by three units up.
    const float height = std::max(position.y, 0.0f);
    const float strength = 0.35f * std::clamp(1.0f - height / 3.0f, 0.0f, 1.0f);
    if (strength <= 0.0f || radius <= 0.0f)
        return;
    const float r = radius * (1.0f + height * 0.25f);
    constexpr float lift = 0.015f; // above the pitch, below anything standing on it
    const glm::vec3 c{position.x, lift, position.z};
    EffectStyle style{{0.02f, 0.03f, 0.08f, strength}, EffectShape::Blob, 0.0f};
    const std::array<glm::vec3, 4> corners{c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r),
                                           c + glm::vec3(r, 0, r), c + glm::vec3(-r, 0, r)};
    m_shadows.push_back(make_quad(corners, style));
}

void ScenePainter::effect_quad(const std::array<glm::vec3, 4>& corners, const EffectStyle& style) {
    if (style.color.a > 0.0f)
        m_effects.push_back(make_quad(corners, style));
}

ScenePainter::EffectQuad ScenePainter::make_quad(const std::array<glm::vec3, 4>& corners,
                                                 const EffectStyle& style) const {
    static constexpr std::array<glm::vec2, 4> uvs{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
    EffectQuad q;
    const glm::vec2 params(static_cast<float>(style.shape), std::clamp(style.additive, 0.0f, 1.0f));
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        q.corners[i] = EffectVertex{corners[i], uvs[i], style.color, params};
        centre += corners[i] * 0.25f;
    }
    q.depth = depth_of(centre);
    return q;
}

void ScenePainter::billboard(const glm::vec3& centre, glm::vec2 size, float roll, const EffectStyle& style) {
    const float c = std::cos(roll);
    const float s = std::sin(roll);
    const glm::vec3 right = (m_right * c + m_up * s) * (size.x * 0.5f);
    const glm::vec3 up = (m_up * c - m_right * s) * (size.y * 0.5f);
    effect_quad({centre - right - up, centre + right - up, centre + right + up, centre - right + up}, style);
}

void ScenePainter::end() {
    glViewport(0, 0, m_viewport.x, m_viewport.y);
    glDepthMask(GL_TRUE);
    glClearColor(m_background.r, m_background.g, m_background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    draw_meshes(m_opaque, false);
    // The sky goes behind what is drawn, after it, so the depth test spares the pixels it would not show.
    glDepthMask(GL_FALSE);
    draw_background();

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_effects(m_shadows, false);

    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::sort(m_translucent.begin(), m_translucent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    draw_meshes(m_translucent, true);

    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_effects(m_effects, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePainter::draw_background() {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_sky.use();
    const glm::vec3 base(m_background);
    const glm::vec3 top = glm::mix(base, glm::vec3(1.0f), 0.25f);
    const glm::vec3 bottom = base * 0.55f;
    glUniform3f(m_sky.uniform("u_top"), top.r, top.g, top.b);
    glUniform3f(m_sky.uniform("u_bottom"), bottom.r, bottom.g, bottom.b);
    glBindVertexArray(m_sky_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void ScenePainter::draw_meshes(std::vector<MeshDraw>& draws, bool keep_order) {
    if (draws.empty())
        return;
    // Draws of one shape and facing go out as one instanced call: a software rasteriser pays dearly for
    // each call. Blended draws keep their far-to-near order and join only their neighbours.
    for (MeshDraw& d : draws)
        d.mirrored = glm::determinant(glm::mat3(d.model)) < 0.0f;
    const auto key = [](const MeshDraw& d) { return std::tuple(d.coarse, d.kind, d.mirrored); };
    // Inside one call the smaller go first: what stands on the ground (and the ground itself before the
    // land round the arena) fills its pixels before the big surfaces behind it, whose hidden pixels the
    // depth test then turns away before shading. On a tall phone's screen, under a software rasteriser,
    // those pixels are most of the frame's cost.
    if (!keep_order)
        std::stable_sort(draws.begin(), draws.end(), [&key](const MeshDraw& a, const MeshDraw& b) {
            return key(a) != key(b) ? key(a) < key(b) : a.pixels < b.pixels;
        });
    m_instance_data.clear();
    for (const MeshDraw& d : draws)
        m_instance_data.push_back({d.model, d.color, glm::transpose(glm::inverse(glm::mat3(d.model)))});
    glBindBuffer(GL_ARRAY_BUFFER, m_instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instance_data.size() * sizeof(GpuMesh::Instance)),
                 m_instance_data.data(), GL_STREAM_DRAW);

    m_lit.use();
    set_matrix(m_lit.uniform("u_view_projection"), m_projection * m_view);
    const glm::vec3 light = glm::normalize(sun_direction);
    glUniform3f(m_lit.uniform("u_light"), light.x, light.y, light.z);
    glUniform3f(m_lit.uniform("u_eye"), m_eye.x, m_eye.y, m_eye.z);
    glUniform3f(m_lit.uniform("u_sky"), 0.46f, 0.52f, 0.62f);
    glUniform3f(m_lit.uniform("u_ground"), 0.26f, 0.24f, 0.24f);
    for (std::size_t first = 0; first < draws.size();) {
        std::size_t end = first + 1;
        while (end < draws.size() && key(draws[end]) == key(draws[first]))
            ++end;
        const MeshDraw& d = draws[first];
        // The camera's view mirrors z, so outward faces (counter-clockwise in world space) reach the
        // screen clockwise; a mirrored model flips them once more.
        if (is_closed(d.kind)) {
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

void ScenePainter::draw_effects(std::vector<EffectQuad>& quads, bool depth_sorted) {
    if (quads.empty())
        return;
    if (depth_sorted)
        std::sort(quads.begin(), quads.end(),
                  [](const EffectQuad& a, const EffectQuad& b) { return a.depth > b.depth; });
    m_stream.clear();
    m_stream_indices.clear();
    for (const EffectQuad& q : quads) {
        const auto base = static_cast<std::uint32_t>(m_stream.size());
        m_stream.insert(m_stream.end(), q.corners.begin(), q.corners.end());
        m_stream_indices.insert(m_stream_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glDisable(GL_CULL_FACE);
    m_effect.use();
    set_matrix(m_effect.uniform("u_view_projection"), m_projection * m_view);
    glBindVertexArray(m_effect_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_effect_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_stream.size() * sizeof(EffectVertex)),
                 m_stream.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m_stream_indices.size() * sizeof(std::uint32_t)),
                 m_stream_indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_stream_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
