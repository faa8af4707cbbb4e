#pragma once
// Where the 3D layer is drawn before it reaches the screen, so its edges come out smooth. On a hardware
// GL it is a 4x multisampled buffer resolved by a blit. On a software rasteriser (Mesa's llvmpipe or
// softpipe, SwiftShader), where multisampling costs about three times the whole frame, it is a plain
// buffer that an edge filter copies to the screen: it finds steps in brightness and blends across them,
// at the cost of one pass over the pixels, paid only up to about 1.4 million pixels (a 540 x 960 or
// 720 x 1280 screen; a software rasteriser draws a bigger one straight to the screen). Where neither can
// be made the layer is drawn straight onto the screen, with hard edges.
//
//   target.begin(viewport);   // binds the buffer (made or remade for the viewport's size)
//   ... draw the world ...
//   target.finish();          // the smoothed picture is on the screen; the screen's framebuffer is bound

#include "platform/render/Gl.hpp"
#include "platform/render/ShaderProgram.hpp"

#include <glm/vec2.hpp>
#include <string>

namespace engine {

class FrameTarget {
public:
    enum class Mode { Direct, Multisample, EdgeFilter };

    FrameTarget() = default;
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;
    ~FrameTarget();

    // Picks the mode for the current context's renderer and builds the filter.
    bool init(bool gles, std::string& error);
    void begin(glm::ivec2 viewport);
    void finish();

    Mode mode() const { return m_mode; }
    // True for the renderer names of software rasterisers, which get the edge filter.
    static bool is_software_renderer(const std::string& renderer);
    // True when the current context draws on a software rasteriser (in a page: the GL under the browser).
    static bool software_context();

private:
    bool make_buffers(glm::ivec2 size);
    void release_buffers();

    Mode m_mode = Mode::Direct;
    bool m_ready = false;  // the buffers of m_size exist and are complete
    bool m_active = false; // this frame is drawn into them
    glm::ivec2 m_size{0};
    GLuint m_framebuffer = 0;
    GLuint m_color_texture = 0; // EdgeFilter
    GLuint m_color_buffer = 0;  // Multisample
    GLuint m_depth_buffer = 0;
    GLenum m_multisample_format = GL_RGBA8; // the screen's own: a resolve may not change the format
    GLuint m_vao = 0;
    ShaderProgram m_filter;
};

} // namespace engine
