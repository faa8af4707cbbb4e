#include "platform/render/FrameTarget.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace engine {

namespace {

// The renderer's name. A browser tells a page only "WebKit WebGL" unless asked through
// WEBGL_debug_renderer_info, which names the GL underneath (SwiftShader, where the GPU is software).
std::string renderer_name() {
#ifdef __EMSCRIPTEN__
    constexpr GLenum unmasked_renderer = 0x9246; // UNMASKED_RENDERER_WEBGL
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info")) {
        const auto* unmasked = reinterpret_cast<const char*>(glGetString(unmasked_renderer));
        if (unmasked)
            return unmasked;
    }
#endif
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
}

constexpr const char* filter_vertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A step in brightness against the four side neighbours marks an edge; flat pixels (most of them) leave
// after five reads of whole texels. On an edge the pixel blends toward the two neighbours across it, by
// how sharp the step is: a staircase turns into a soft ramp a pixel or two wide. Plain reads, no
// filtering: a software rasteriser pays several times as much for a filtered read.
constexpr const char* filter_fragment = R"(
uniform sampler2D u_color;
uniform ivec2 u_last;
out vec4 o_color;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(u_color, p, 0).rgb;
    vec3 n = texelFetch(u_color, ivec2(p.x, min(p.y + 1, u_last.y)), 0).rgb;
    vec3 s = texelFetch(u_color, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(u_color, ivec2(min(p.x + 1, u_last.x), p.y), 0).rgb;
    vec3 w = texelFetch(u_color, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lm = luma(m);
    float ln = luma(n);
    float ls = luma(s);
    float le = luma(e);
    float lw = luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    if (range < max(0.05, hi * 0.15)) {
        o_color = vec4(m, 1.0);
        return;
    }
    float across_y = abs(ln + ls - 2.0 * lm);
    float across_x = abs(le + lw - 2.0 * lm);
    vec3 pair = across_y >= across_x ? (n + s) * 0.5 : (e + w) * 0.5;
    float amount = clamp(range * 1.5, 0.0, 1.0) * 0.5;
    o_color = vec4(mix(m, pair, amount), 1.0);
}
)";

constexpr GLsizei samples = 4;
// A software rasteriser pays about 12 ns of one core for every pixel the filter passes over: at 540 x 960
// that is a quarter of the frame, at 1080 x 2400 it would break the frame's budget. Above this many
// pixels (where they are too small to show a staircase much anyway) it draws straight to the screen.
constexpr long filter_pixel_limit = 1'400'000;

std::string lowered(const char* text) {
    std::string s = text ? text : "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

bool FrameTarget::is_software_renderer(const std::string& renderer) {
    const std::string name = lowered(renderer.c_str());
    static constexpr std::array<const char*, 4> software{"llvmpipe", "softpipe", "swiftshader", "software"};
    return std::any_of(software.begin(), software.end(),
                       [&name](const char* s) { return name.find(s) != std::string::npos; });
}

bool FrameTarget::software_context() {
    return is_software_renderer(renderer_name());
}

FrameTarget::~FrameTarget() {
    release_buffers();
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
}

bool FrameTarget::init(bool gles, std::string& error) {
    m_mode = software_context() ? Mode::EdgeFilter : Mode::Multisample;
    // OpenGL ES (WebGL 2 in a page) resolves multisamples only into a screen of the same format, and a
    // context asked for no alpha has an RGB screen; the desktop's core profile converts either way.
    if (gles) {
        GLint alpha_bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alpha_bits);
        m_multisample_format = alpha_bits > 0 ? GL_RGBA8 : GL_RGB8;
    }
    if (m_mode == Mode::EdgeFilter) {
        if (!m_filter.build(filter_vertex, filter_fragment, gles, error))
            return false;
        glGenVertexArrays(1, &m_vao);
    }
    return true;
}

void FrameTarget::release_buffers() {
    if (m_framebuffer)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_color_texture)
        glDeleteTextures(1, &m_color_texture);
    if (m_color_buffer)
        glDeleteRenderbuffers(1, &m_color_buffer);
    if (m_depth_buffer)
        glDeleteRenderbuffers(1, &m_depth_buffer);
    m_framebuffer = m_color_texture = m_color_buffer = m_depth_buffer = 0;
    m_ready = false;
}

bool FrameTarget::make_buffers(glm::ivec2 size) {
    release_buffers();
    m_size = size;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGenRenderbuffers(1, &m_depth_buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth_buffer);
    if (m_mode == Mode::Multisample) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenRenderbuffers(1, &m_color_buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_color_buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, m_multisample_format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color_buffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenTextures(1, &m_color_texture);
        glBindTexture(GL_TEXTURE_2D, m_color_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color_texture, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth_buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    m_ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!m_ready) {
        // Hard edges rather than no picture.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release_buffers();
        m_mode = Mode::Direct;
    }
    return m_ready;
}

void FrameTarget::begin(glm::ivec2 viewport) {
    m_active =
        m_mode == Mode::Multisample ||
        (m_mode == Mode::EdgeFilter && static_cast<long>(viewport.x) * viewport.y <= filter_pixel_limit);
    if (!m_active)
        return;
    if (!m_ready || viewport != m_size)
        if (!make_buffers(viewport)) {
            m_active = false;
            return;
        }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void FrameTarget::finish() {
    if (!m_active || !m_ready)
        return;
    if (m_mode == Mode::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_size.x, m_size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_filter.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_color_texture);
    glUniform1i(m_filter.uniform("u_color"), 0);
    glUniform2i(m_filter.uniform("u_last"), m_size.x - 1, m_size.y - 1);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine
