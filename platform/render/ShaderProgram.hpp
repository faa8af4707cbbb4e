#pragma once
// A linked GL program from one vertex and one fragment source. The sources carry no version line: it is
// put in front at compile time ("#version 330 core" on desktop, "#version 300 es" with default
// precisions on phones), so every shader must be written in the common subset of both dialects.

#include "platform/render/Gl.hpp"

#include <string>
#include <string_view>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ~ShaderProgram();

    // Compiles and links; on failure returns false and fills `error` with the driver's log. `defines`
    // ("#define KIND 2\n") go right after the version line of both stages, to build variants of one source.
    bool build(std::string_view vertex, std::string_view fragment, bool gles, std::string& error,
               std::string_view defines = {});

    void use() const { glUseProgram(m_program); }
    // -1 for a uniform the program does not use (the driver may drop unused ones).
    GLint uniform(const char* name) const { return glGetUniformLocation(m_program, name); }
    GLuint id() const { return m_program; }

    // The version line and precision statements of one dialect.
    static std::string preamble(bool gles);

private:
    GLuint m_program = 0;
};

} // namespace engine
