/*
 * Builds a GL program from two shader sources and owns it until destruction. The constructor
 * compiles both stages, fixes the attribute locations, links, and stores the program name only on
 * success, so program_ stays 0 after a failure and isValid reports it. Construction and
 * destruction both need a current GL context.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Shaders and programs have separate GL queries for the same log, hence the flag. The reported
// length counts the terminating null, so 1 means an empty message.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no message)";
    std::string text(static_cast<size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 on failure, after logging the reason and deleting the shader; otherwise the caller
// must delete the result.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        Log::error("GL: glCreateShader failed");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error(std::string("GL: ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource,
                             const std::vector<std::pair<GLuint, const char*>>& attributes) {
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs != 0 && fs != 0) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        for (const auto& [location, attributeName] : attributes)
            glBindAttribLocation(program, location, attributeName);
        // Attribute bindings take effect only at link time, so they have to be made before this
        // call.
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            program_ = program;
        } else {
            Log::error("GL: shader program does not link: " + infoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // The program keeps what it needs; the shader objects can go.
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// The -1 returned for a missing uniform is harmless to pass on: glUniform calls ignore that
// location.
GLint ShaderProgram::uniform(const char* uniformName) const {
    if (program_ == 0) return -1;
    const GLint location = glGetUniformLocation(program_, uniformName);
    if (location < 0) Log::error(std::string("GL: shader has no uniform ") + uniformName);
    return location;
}

}  // namespace engine
