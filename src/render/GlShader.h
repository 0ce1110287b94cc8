#pragma once
// A linked GL program from one vertex and one fragment body (each may be joined from parts). The
// bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00; the version header
// (and the ES precision line) is chosen at run time from the context, so the same sources serve the
// desktop and phones. Needs a current context.
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

namespace render {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; false with a message in error() when the driver refuses.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string& error);
    /// The same with each stage's body joined from parts, in order (a shared piece first).
    bool Build(std::initializer_list<const char*> vertexParts,
               std::initializer_list<const char*> fragmentParts, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

    /// "#version 300 es" on a GLES context, "#version 330 core" otherwise.
    static std::string VersionHeader();

private:
    GLuint program_ = 0;
};

}  // namespace render
