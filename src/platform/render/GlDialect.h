#pragma once
// The two flavours of GL the renderers run on: OpenGL 3.3 core on desktops and OpenGL ES 3.0 on
// phones (and on desktops with --gles). Shader sources are written once, in the common subset of
// GLSL 3.30 and GLSL ES 3.00, without a version line; the program that compiles them puts the
// current context's version line and default precisions in front.

#include <string>

namespace crash {

enum class GlDialect { Desktop, Es };

/// The flavour of the current GL context.
GlDialect CurrentGlDialect();

/// What goes before every shader source for `dialect`: the version line, and on ES the
/// precisions that its fragment stage leaves undefined (high everywhere, so both flavours
/// compute alike).
std::string ShaderPreamble(GlDialect dialect);

}  // namespace crash
