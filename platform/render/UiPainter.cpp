#include "platform/render/UiPainter.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

enum Kind { text_kind = 1, box_kind = 2, ring_kind = 3, glow_kind = 4 };

constexpr const char* vertex_source = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_extra;
layout(location = 4) in vec4 a_params;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_extra;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_extra = a_extra;
    v_params = a_params;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kinds: 1 text (uv in the atlas, extra = outline colour, params.y = outline reach in field units);
// 2 box and 3 ring (uv = pixels from the centre, extra = half size, corner radius, ring thickness;
// params.y = blur); 4 glow (uv -1..1). params.z is the radial fill, clockwise from twelve o'clock.
constexpr const char* fragment_source = R"(
uniform sampler2D u_atlas;
uniform float u_edge;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_extra;
in vec4 v_params;
out vec4 o_color;
float box_distance(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    int kind = int(v_params.x + 0.5);
    if (v_params.z < 0.9999) {
        float turn = atan(v_uv.x, v_uv.y) / 6.2831853;
        if (turn < 0.0) turn += 1.0;
        if (turn > v_params.z) discard;
    }
    vec4 color = v_color;
    if (kind == 1) {
        float d = texture(u_atlas, v_uv).r;
        float w = max(fwidth(d) * 0.75, 0.0001);
        float fill = smoothstep(u_edge - w, u_edge + w, d);
        float outer = smoothstep(u_edge - v_params.y - w, u_edge - v_params.y + w, d);
        color.rgb = mix(v_extra.rgb, v_color.rgb, fill);
        color.a = mix(v_extra.a * outer, v_color.a, fill);
    } else if (kind == 2 || kind == 3) {
        float d = box_distance(v_uv, v_extra.xy, v_extra.z);
        if (kind == 3) d = abs(d + v_extra.w * 0.5) - v_extra.w * 0.5;
        float soft = max(v_params.y, fwidth(d) * 0.75);
        color.a *= 1.0 - smoothstep(-soft, soft, d);
    } else if (kind == 4) {
        float r = max(1.0 - length(v_uv), 0.0);
        color.a *= r * r;
    }
    if (color.a <= 0.002) discard;
    o_color = color;
}
)";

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
    if (!m_program.build(vertex_source, fragment_source, gles, error))
        return false;
    m_atlas = std::make_unique<Texture>(font.atlas(), font.atlas_size());
    m_program.use();
    glUniform1i(m_program.uniform("u_atlas"), 0);
    glUniform1f(m_program.uniform("u_edge"), Font::edge_value);
    m_screen_uniform = m_program.uniform("u_screen");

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
    attribute(4, 4, offsetof(Vertex, params));
    glBindVertexArray(0);
    return true;
}

void UiPainter::begin(glm::ivec2 screen) {
    m_screen = glm::max(screen, glm::ivec2(1));
    m_vertices.clear();
    m_transforms.assign(1, Transform2D{});
}

void UiPainter::flush() {
    if (m_vertices.empty())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.use();
    glUniform2f(m_screen_uniform, static_cast<float>(m_screen.x), static_cast<float>(m_screen.y));
    m_atlas->bind(0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    glBindVertexArray(0);
    m_vertices.clear();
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

void UiPainter::quad(const Rect& rect, glm::vec2 uv_min, glm::vec2 uv_max, const glm::vec4& color,
                     const glm::vec4& extra, const glm::vec4& params) {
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
    m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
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
    const glm::vec4 params(style.ring > 0.0f ? ring_kind : box_kind, style.blur,
                           std::clamp(style.radial_fill, 0.0f, 1.0f), 0.0f);
    quad(drawn, -half - grow, -half - grow + shown, style.color, extra, params);
}

void UiPainter::glow(const Rect& rect, const glm::vec4& color) {
    quad(rect, glm::vec2(-1.0f), glm::vec2(1.0f), color, glm::vec4(0.0f),
         glm::vec4(glow_kind, 0.0f, 1.0f, 0.0f));
}

void UiPainter::text(std::string_view text, const Rect& rect, const TextStyle& style, TextAlign align,
                     float vertical) {
    if (text.empty() || style.size <= 0.0f)
        return;
    const glm::vec2 extent = m_font->measure(text, style.size);
    // Layouts run y down from the first line's top; UI rectangles run y up.
    const float top = rect.min.y + (rect.size.y - extent.y) * vertical + extent.y;
    const float reach = style.outline_width * (Font::edge_value / static_cast<float>(Font::padding));
    const glm::vec4 params(text_kind, style.outline.a > 0.0f ? reach : 0.0f, 1.0f, 0.0f);
    glm::vec4 outline = style.outline;
    if (outline.a <= 0.0f)
        outline = glm::vec4(glm::vec3(style.color), 0.0f);
    for (const Font::Quad& q : m_font->layout(text, style.size, align, rect.size.x)) {
        const Rect glyph{{rect.min.x + q.min.x, top - q.max.y}, q.max - q.min};
        quad(glyph, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.y}, style.color, outline, params);
    }
}

} // namespace engine
