/*
 * Looks for known CPU renderer names in GL's renderer string; a null string counts as not
 * software.
 */
#include "platform/render/SoftwareRasterizer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace crash {

bool IsSoftwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
}

}  // namespace crash
