#pragma once
// A loaded scene: a named set of root objects. The world always holds the persistent scene
// (objects that survive scene changes); game scenes are loaded beside it and unloaded again.

#include <string>
#include <vector>

namespace crash {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : m_Name(std::move(name)), m_BuildIndex(buildIndex) {}

  const std::string& Name() const { return m_Name; }
  /// The scene's id in the scene table; -1 for the persistent scene and scenes made in code.
  int BuildIndex() const { return m_BuildIndex; }
  bool IsUnloading() const { return m_Unloading; }
  const std::vector<SceneObject*>& Roots() const { return m_Roots; }

 private:
  friend class World;
  friend class SceneObject;
  std::string m_Name;
  int m_BuildIndex;
  bool m_Unloading = false;
  std::vector<SceneObject*> m_Roots;
};

}  // namespace crash
