#pragma once
// A scene object: a named thing in a scene with a tag, a layer, an active flag, a node (its
// pose) and components. Objects form a tree; the world owns every object.
//
// Structural changes are safe at any time: destruction is deferred to the end of the frame
// (searches skip it from the request on), and activation changes run their callbacks at once
// in the order documented in Component.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentPhases.h"
#include "platform/engine/Node.h"

namespace crash {

class Component;
class Scene;
class World;

using ObjectId = std::uint64_t;

class SceneObject {
 public:
  SceneObject(World& world, Scene& scene, ObjectId id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& GetWorld() const { return m_World; }
  Scene& GetScene() const { return *m_Scene; }
  ObjectId Id() const { return m_Id; }

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& Tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  /// Layer index 0..31 (see Layers.h).
  int Layer() const { return m_Layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return m_ActiveSelf; }
  bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool active);
  /// Destruction has been requested; the object goes away at the end of the frame.
  bool IsDestroyRequested() const { return m_DestroyRequested; }

  Node& GetNode() { return m_Node; }
  const Node& GetNode() const { return m_Node; }

  SceneObject* Parent() const { return m_Parent; }
  const std::vector<SceneObject*>& Children() const { return m_Children; }
  SceneObject* Child(std::size_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
  std::size_t ChildIndex() const;
  /// Re-parents (nullptr: a root of its scene). With `keepWorldPose` the world pose is kept and
  /// the local pose recomputed; otherwise the local pose is kept.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsDescendantOf(const SceneObject& ancestor) const;
  /// Moves this object after its siblings (drawn last, so on top, in widget layouts).
  void SetAsLastSibling();
  /// The direct child called `name`, or a descendant by slash path "A/B/C".
  SceneObject* FindChild(std::string_view path) const;
  /// The first descendant (depth first) called `name`.
  SceneObject* FindDescendant(std::string_view name) const;
  /// The slash path from the scene root ("Root/Child/Leaf").
  std::string Path() const;
  SceneObject* Root();

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), PhasesOf<T>());
    return raw;
  }
  /// Adds a component made elsewhere (the component registry); returns it. `phases`: the
  /// per-frame callbacks its type overrides (PhasesOf), every one when unknown.
  Component* AttachComponent(std::unique_ptr<Component> component, ComponentPhases phases = kEveryPhase);

  /// The first component of type T (including derived types) not yet destroyed.
  template <class T> T* GetComponent() const {
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(*c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentDestroyed(*c)) out.push_back(t);
    return out;
  }
  /// On this object or its descendants, depth first; inactive ones only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : m_Children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// On this object or its ancestors, nearest first.
  template <class T> T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_Parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

  /// Calls `fn` for every enabled component of this object that implements interface I.
  template <class I, class Fn> void ForEachEnabled(Fn&& fn) const {
    for (std::size_t i = 0; i < m_Components.size(); ++i)
      if (auto* t = dynamic_cast<I*>(m_Components[i].get()); t && ComponentRunnable(*m_Components[i])) fn(*t);
  }
  /// Runs the handler of every component that answers `message`; false when none does.
  bool SendMessage(const std::string& message, const std::string& argument = {});

  /// Moves this root object to the world's persistent scene, which survives scene unloads.
  void MarkPersistent();

 private:
  friend class World;
  friend class Component;

  static bool ComponentDestroyed(const Component& c);
  static bool ComponentRunnable(const Component& c);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (SceneObject* child : m_Children) child->CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActivation(bool parentActive);

  World& m_World;
  Scene* m_Scene;
  ObjectId m_Id;
  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  bool m_DestroyRequested = false;
  Node m_Node{*this};
  SceneObject* m_Parent = nullptr;
  std::vector<SceneObject*> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
};

}  // namespace crash
