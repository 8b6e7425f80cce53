#pragma once
// Shader sources of the scene renderer: the lit, shadowed, fogged surface shader, the sun's depth
// pass, the sky drawn where no surface is, and the particles. They carry no version line:
// ShaderProgram puts the current context's in front (GlDialect.h). Surface and sky share one sky
// function, so fog fades geometry into exactly the sky behind it.
//
// Built for a rasteriser that may run on the CPU: everything that varies slowly over a triangle
// (sun and sky light, highlight, the sky colour fog blends into, the shadow-map position) is
// worked out per vertex; a pixel only looks up the shadow map (and texture) and blends.
// Uniform colours arrive linear (the renderer squares display values) and light adds up in
// linear values; each vertex turns its colours back into display values with a square root (so
// a fully lit surface shows exactly its colour), and pixels blend those.

#include <string>

namespace crash {

/// How the surface shader reads the sun's shadow map: not at all (everything lit), one lookup a
/// pixel (whatever filtering the map itself does), or four bilinear lookups around the pixel.
enum class SurfaceShadows { None, One, Soft };

struct SceneShaders {
  /// Copies of one mesh a surface or depth draw can place at once: the length of their arrays of
  /// model matrices, indexed by the instance.
  static constexpr int kMaxInstances = 16;
  /// The surface shader, with a texture multiplied into the base colour or not, and with the
  /// sun's shadow map read as `shadows` says.
  static std::string SurfaceVertex(bool textured, SurfaceShadows shadows);
  static std::string SurfaceFragment(bool textured, SurfaceShadows shadows);
  /// Depth only, from the sun: the shadow map.
  static std::string DepthVertex();
  static const char* const kDepthFragment;
  /// The sky's gradient at the corners of a dome around the eye, and the sun's disc and halo per
  /// pixel on a quad around it.
  static std::string SkyGradientVertex();
  static const char* const kSkyGradientFragment;
  static const char* const kSunVertex;
  static std::string SunFragment();
  /// Camera-facing quads, one instance a particle: soft round sprites.
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
};

}  // namespace crash
