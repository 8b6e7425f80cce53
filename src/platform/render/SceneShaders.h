#pragma once
// GLSL 3.30 sources of the scene renderer: the lit, shadowed, fogged surface shader, the sun's
// depth pass and the sky gradient drawn behind it. Surface and sky share one sky function, so
// fog fades geometry into exactly the sky behind it. Uniform colours arrive linear (the renderer converts them); lighting runs in linear
// colour and the shaders write display (gamma 2.2) colour.

namespace crash {

struct SceneShaders {
  static const char* const kSurfaceVertex;
  static const char* const kSurfaceFragment;
  /// Depth only, from the sun: the shadow map.
  static const char* const kDepthVertex;
  static const char* const kDepthFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
};

}  // namespace crash
