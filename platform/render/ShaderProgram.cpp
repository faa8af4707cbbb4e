/*
 * Compiles a vertex and a fragment source under a shared preamble, links them and owns the
 * resulting GL program. build() works on local handles and changes m_program only once linking has
 * succeeded. A program id of 0 means none is held, which the moves and the destructor rely on.
 */
#include "platform/render/ShaderProgram.hpp"

#include <utility>

namespace engine {

namespace {

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so an empty log is still a valid string; c_str() below ends the
    // message at the driver's terminator.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
    glDeleteShader(shader);
    return 0;
}

} // namespace

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : m_program(std::exchange(other.m_program, 0)) {}

// The held program is deleted before the other's is taken; without the self check, a self-move
// would delete the program it means to keep.
ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (m_program)
            glDeleteProgram(m_program);
        m_program = std::exchange(other.m_program, 0);
    }
    return *this;
}

ShaderProgram::~ShaderProgram() {
    if (m_program)
        glDeleteProgram(m_program);
}

std::string ShaderProgram::preamble(bool gles) {
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::build(std::string_view vertex, std::string_view fragment, bool gles, std::string& error,
                          std::string_view defines) {
    // The version line has to come before the defines and the source, because GLSL allows only
    // comments and white space ahead of it.
    const std::string head = preamble(gles) + std::string(defines);
    GLuint vs = compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs)
        return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps attached shaders alive until it is deleted itself, so flagging them now
    // covers both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.c_str();
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now, so a failed rebuild leaves the previous one usable.
    if (m_program)
        glDeleteProgram(m_program);
    m_program = program;
    return true;
}

} // namespace engine
