#pragma once
// GLSL 3.30 sources of the scene renderer: the lit, fogged surface shader and the sky gradient
// drawn behind it. Both share one sky function, so fog fades geometry into exactly the sky
// behind it. Lighting runs in linear colour; the shaders write display (gamma 2.2) colour.

namespace crash {

struct SceneShaders {
  static const char* const kSurfaceVertex;
  static const char* const kSurfaceFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
};

}  // namespace crash
