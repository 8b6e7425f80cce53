#pragma once
// A linked GL program from vertex and fragment source, written without a version line (the
// current context's goes in front: GlDialect.h). Needs a current GL context for its whole life.
// A source that fails to compile or link is a programmer error: it logs the driver's message and
// leaves the program invalid (drawing with it draws nothing).

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"

namespace crash {

class ShaderProgram {
 public:
  ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool IsValid() const { return m_Program != 0; }
  void Use() const { glUseProgram(m_Program); }

  // Uniforms by name; a name the program does not use is ignored.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, Vec2 value);
  void Set(const char* name, Vec3 value);
  void Set(const char* name, Color value);
  void Set(const char* name, const Mat4& value);
  /// The first `count` matrices of an array uniform.
  void Set(const char* name, const Mat4* values, int count);

 private:
  GLint Location(const char* name);

  std::string m_Name;
  GLuint m_Program = 0;
  std::unordered_map<std::string, GLint> m_Locations;
};

}  // namespace crash
