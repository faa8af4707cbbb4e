#include "platform/render/UiPainter.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {

namespace {

constexpr const char* vertex_source = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
layout(location = 4) in vec2 a_params;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_extra;
out vec2 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_extra = a_extra;
    v_params = a_params;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source, one variant per kind, so no fragment pays for the branches of another kind (a software
// rasteriser runs every branch of a shader for every fragment).
//   TEXT    uv in the atlas; extra = outline colour; params.x = outline reach in field units
//   BOX     uv = pixels from the centre; extra = half size, corner radius, ring thickness (0 for none);
//           params.x = blur
//   RADIAL  a box cut clockwise from twelve o'clock to params.y of the turn
//   GLOW    uv -1..1, a soft spot
constexpr const char* fragment_source = R"(
uniform sampler2D u_atlas;
uniform float u_edge;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_extra;
in vec2 v_params;
out vec4 o_color;
float box_distance(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    vec4 color = v_color;
#if defined(TEXT)
    float d = texture(u_atlas, v_uv).r;
    float w = max(fwidth(d) * 0.75, 0.0001);
    float fill = smoothstep(u_edge - w, u_edge + w, d);
    float outer = smoothstep(u_edge - v_params.x - w, u_edge - v_params.x + w, d);
    color.rgb = mix(v_extra.rgb, v_color.rgb, fill);
    color.a = mix(v_extra.a * outer, v_color.a, fill);
#elif defined(GLOW)
    float r = max(1.0 - length(v_uv), 0.0);
    color.a *= r * r;
#else
#if defined(RADIAL)
    float turn = atan(v_uv.x, v_uv.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    if (turn > v_params.y) discard;
#endif
    float d = box_distance(v_uv, v_extra.xy, v_extra.z);
    if (v_extra.w > 0.0) d = abs(d + v_extra.w * 0.5) - v_extra.w * 0.5;
    float soft = max(v_params.x, fwidth(d) * 0.75);
    color.a *= 1.0 - smoothstep(-soft, soft, d);
#endif
    o_color = color;
}
)";

constexpr std::array<const char*, 4> variant_defines{"#define TEXT\n", "#define BOX\n", "#define RADIAL\n",
                                                     "#define GLOW\n"};

} // namespace

UiPainter::UiPainter() = default;

UiPainter::~UiPainter() {
    if (m_vao) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_buffer);
    }
}

bool UiPainter::init(const Font& font, bool gles, std::string& error) {
    m_font = &font;
    for (std::size_t i = 0; i < m_programs.size(); ++i) {
        ShaderProgram& program = m_programs[i];
        if (!program.build(vertex_source, fragment_source, gles, error, variant_defines[i]))
            return false;
        program.use();
        glUniform1i(program.uniform("u_atlas"), 0);
        glUniform1f(program.uniform("u_edge"), Font::edge_value);
        m_screen_uniforms[i] = program.uniform("u_screen");
    }
    m_atlas = std::make_unique<Texture>(font.atlas(), font.atlas_size());

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, extra));
    attribute(4, 2, offsetof(Vertex, params));
    glBindVertexArray(0);
    return true;
}

void UiPainter::begin(glm::ivec2 screen) {
    m_screen = glm::max(screen, glm::ivec2(1));
    m_vertices.clear();
    m_runs.clear();
    m_transforms.assign(1, Transform2D{});
    m_layer = 0;
}

void UiPainter::end() {
    if (m_vertices.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Layers from the lowest up, each run keeping its place among those of its layer; sorted in place, so
    // a frame allocates nothing here (the runs are few, and usually in order already).
    const auto lower = [](const Run& a, const Run& b) { return a.layer < b.layer; };
    for (auto it = m_runs.begin(); it != m_runs.end(); ++it)
        std::rotate(std::upper_bound(m_runs.begin(), it, *it, lower), it, it + 1);
    m_atlas->bind(0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    for (const Run& run : m_runs) {
        const auto i = static_cast<std::size_t>(run.variant);
        m_programs[i].use();
        glUniform2f(m_screen_uniforms[i], static_cast<float>(m_screen.x), static_cast<float>(m_screen.y));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    m_vertices.clear();
    m_runs.clear();
}

glm::vec2 UiPainter::apply(glm::vec2 p) const {
    const Transform2D& t = m_transforms.back();
    return t.pivot + (p - t.pivot) * t.scale + t.offset;
}

void UiPainter::push_transform(glm::vec2 pivot, float scale, glm::vec2 offset, float alpha) {
    // Composed with the current one, so a popping panel inside a fading screen does both.
    const Transform2D& outer = m_transforms.back();
    Transform2D t;
    t.scale = outer.scale * scale;
    t.alpha = outer.alpha * alpha;
    // p -> outer(pivot + (p - pivot) * scale + offset), written in the same pivot-scale-offset form.
    t.pivot = pivot;
    t.offset = apply(pivot + offset) - pivot;
    m_transforms.push_back(t);
}

void UiPainter::pop_transform() {
    if (m_transforms.size() > 1)
        m_transforms.pop_back();
}

void UiPainter::quad(Variant variant, const Rect& rect, glm::vec2 uv_min, glm::vec2 uv_max,
                     const glm::vec4& color, const glm::vec4& extra, glm::vec2 params) {
    glm::vec4 faded = color;
    faded.a *= m_transforms.back().alpha;
    if (faded.a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f)
        return;
    const glm::vec2 lo = apply(rect.min);
    const glm::vec2 hi = apply(rect.max());
    const Vertex a{lo, uv_min, faded, extra, params};
    const Vertex b{{hi.x, lo.y}, {uv_max.x, uv_min.y}, faded, extra, params};
    const Vertex c{hi, uv_max, faded, extra, params};
    const Vertex d{{lo.x, hi.y}, {uv_min.x, uv_max.y}, faded, extra, params};
    // Quads of one variant and layer in a row share a draw; order between variants is kept.
    if (m_runs.empty() || m_runs.back().variant != variant || m_runs.back().layer != m_layer)
        m_runs.push_back({variant, m_layer, m_vertices.size(), 0});
    m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
    m_runs.back().count += 6;
}

void UiPainter::box(const Rect& rect, const BoxStyle& style) {
    const glm::vec2 half = rect.size * 0.5f;
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    // A blurred box reaches past its rectangle by the blur.
    const glm::vec2 grow(style.blur);
    const glm::vec2 clip = glm::clamp(style.clip, glm::vec2(0.0f), glm::vec2(1.0f));
    // A clipped box keeps its full shape and shows only the clipped part of it.
    const glm::vec2 shown = (rect.size + grow * 2.0f) * clip;
    const Rect drawn{rect.min - grow, shown};
    const glm::vec4 extra(half, radius, style.ring);
    const float radial = std::clamp(style.radial_fill, 0.0f, 1.0f);
    if (radial <= 0.0f)
        return;
    quad(radial < 1.0f ? Variant::Radial : Variant::Box, drawn, -half - grow, -half - grow + shown,
         style.color, extra, glm::vec2(style.blur, radial));
}

void UiPainter::glow(const Rect& rect, const glm::vec4& color) {
    quad(Variant::Glow, rect, glm::vec2(-1.0f), glm::vec2(1.0f), color, glm::vec4(0.0f),
         glm::vec2(0.0f, 1.0f));
}

void UiPainter::text(std::string_view text, const Rect& rect, const TextStyle& style, TextAlign align,
                     float vertical) {
    if (text.empty() || style.size <= 0.0f)
        return;
    const glm::vec2 extent = m_font->measure(text, style.size);
    // Layouts run y down from the first line's top; UI rectangles run y up.
    const float top = rect.min.y + (rect.size.y - extent.y) * vertical + extent.y;
    const float reach = style.outline_width * (Font::edge_value / static_cast<float>(Font::padding));
    const glm::vec2 params(style.outline.a > 0.0f ? reach : 0.0f, 1.0f);
    glm::vec4 outline = style.outline;
    if (outline.a <= 0.0f)
        outline = glm::vec4(glm::vec3(style.color), 0.0f);
    for (const Font::Quad& q : m_font->layout(text, style.size, align, rect.size.x)) {
        const Rect glyph{{rect.min.x + q.min.x, top - q.max.y}, q.max - q.min};
        quad(Variant::Text, glyph, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.y}, style.color, outline, params);
    }
}

} // namespace engine
