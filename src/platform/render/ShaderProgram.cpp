/*
 * Compiles both stages, links them and looks up uniforms by name on first use. A failure at either
 * step leaves the program id at 0, and the other methods accept that: lookups then give -1, which
 * GL ignores when a uniform is set. Setting a uniform acts on the program in use, so Use() has to
 * come before Set().
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/GlDialect.h"

namespace crash {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so an empty log still reads as a terminated string.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  const std::string preamble = ShaderPreamble(CurrentGlDialect());
  // GL joins the two strings. The preamble goes first because a version line must precede any
  // other code.
  const char* parts[] = {preamble.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : m_Name(name) {
  // Both stages are compiled even if the first fails, so one run logs the errors of both.
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vs && fs) {
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vs);
    glAttachShader(m_Program, fs);
    glLinkProgram(m_Program);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &ok);
    if (!ok) {
      Log::Error("Shader " + name + " does not link: " + InfoLog(m_Program, true));
      glDeleteProgram(m_Program);
      m_Program = 0;
    }
  }
  // A shader attached to a program is only marked for deletion here and goes away with the
  // program. After a failure this frees whichever stage did compile.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
  if (m_Program) glDeleteProgram(m_Program);
}

// Asks GL once per name and remembers the answer, including -1 for a name the program does not
// use.
GLint ShaderProgram::Location(const char* name) {
  auto it = m_Locations.find(name);
  if (it == m_Locations.end()) it = m_Locations.emplace(name, m_Program ? glGetUniformLocation(m_Program, name) : -1).first;
  return it->second;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, Vec2 value) { glUniform2f(Location(name), value.x, value.y); }
void ShaderProgram::Set(const char* name, Vec3 value) { glUniform3f(Location(name), value.x, value.y, value.z); }
void ShaderProgram::Set(const char* name, Color value) { glUniform4f(Location(name), value.r, value.g, value.b, value.a); }
void ShaderProgram::Set(const char* name, const Mat4& value) {
  // GL_FALSE means no transposing, so Data() has to give the matrix column by column.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.Data());
}
static_assert(sizeof(Mat4) == 16 * sizeof(float), "an array of matrices goes to GL as one run of floats");
void ShaderProgram::Set(const char* name, const Mat4* values, int count) {
  // Passes the address of the first matrix; GL reads the others straight on from it, 16 floats
  // apiece.
  glUniformMatrix4fv(Location(name), count, GL_FALSE, values->Data());
}

}  // namespace crash
