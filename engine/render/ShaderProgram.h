#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A linked vertex + fragment program. Attribute locations are bound before linking, so the
// caller knows them without lookups; uniform locations are looked up once by the owner.
// Compile and link failures are logged with the driver's message.
class ShaderProgram {
  public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource,
                  const std::vector<std::pair<GLuint, const char*>>& attributes);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool isValid() const { return program_ != 0; }
    GLuint name() const { return program_; }
    GLint uniform(const char* uniformName) const;  // -1 (and a log line) when absent

  private:
    GLuint program_ = 0;
};

}  // namespace engine
