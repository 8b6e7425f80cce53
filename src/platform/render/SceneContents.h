#pragma once
// What the renderer draws in a frame, gathered in one walk over the active objects of every
// loaded scene (in scene order, parents before children): the enabled cameras, lights, mesh
// renderers and particle emitters. The lists keep their memory from frame to frame.

#include <vector>

namespace crash {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class SceneObject;
class World;

struct SceneContents {
  std::vector<Camera*> Cameras;
  std::vector<const Light*> Lights;
  std::vector<const MeshRenderer*> Renderers;
  std::vector<const ParticleEmitter*> Emitters;

  /// Empties the lists and fills them from `world`.
  void Gather(const World& world);

 private:
  void Visit(const SceneObject& object);
};

}  // namespace crash
