/*
 * Asks epoxy which kind of GL context is current, and supplies the matching version line, which
 * GLSL requires ahead of any other shader code.
 */
#include "platform/render/GlDialect.h"

#include <epoxy/gl.h>

namespace crash {

GlDialect CurrentGlDialect() { return epoxy_is_desktop_gl() ? GlDialect::Desktop : GlDialect::Es; }

std::string ShaderPreamble(GlDialect dialect) {
  if (dialect == GlDialect::Desktop) return "#version 330 core\n";
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

}  // namespace crash
