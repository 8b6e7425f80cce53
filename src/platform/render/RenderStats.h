#pragma once
// What the renderer did in its last frame, for tests and benchmarks.

#include <cstddef>

namespace crash {

struct RenderStats {
  int DrawCalls = 0;           // every draw of the frame: shadow pass, surfaces, sky, particles
  int ShadowDrawCalls = 0;     // of which into the sun's shadow map
  std::size_t Triangles = 0;   // drawn to the screen
  int DrawnRenderers = 0;      // mesh renderers drawn on their own
  int CulledRenderers = 0;     // mesh renderers left out: outside the view, past the fog, or too small to see
  int BatchedRenderers = 0;    // mesh renderers drawn as part of a static batch
  int DrawnBatches = 0;        // static batches drawn to the screen
  int Particles = 0;           // particles drawn
};

}  // namespace crash
