#include "render/GlShader.h"

#include <vector>

namespace render {

namespace {
GLuint Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length can be 0 when there is no log; one zeroed char still makes data() a
        // valid empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

std::string GlShader::VersionHeader() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\n";
}

bool GlShader::Build(const char* vertexBody, const char* fragmentBody, std::string& error) {
    return Build({vertexBody}, {fragmentBody}, error);
}

bool GlShader::Build(std::initializer_list<const char*> vertexParts,
                     std::initializer_list<const char*> fragmentParts, std::string& error) {
    const std::string head = VersionHeader();
    auto joined = [&](std::initializer_list<const char*> parts) {
        std::string s = head;
        for (const char* p : parts) s += p;
        return s;
    };
    GLuint vs = Compile(GL_VERTEX_SHADER, joined(vertexParts), error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, joined(fragmentParts), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

}  // namespace render
