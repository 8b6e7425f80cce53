#pragma once
// The world: every scene object, the loaded scenes, time, input and the frame loop.
//
// Frame loop (World::Frame), in order:
//   1. input has been fed by the platform; smoothed axes advance
//   2. fixed steps of 0.02 s scaled time, as many as the scaled delta covers (none at scale 0
//      or while time is held):
//      pending Starts, components' FixedUpdate, systems' FixedStep (physics step, contacts)
//   3. pending Starts; systems' EarlyUpdate (framework first); components' Update
//   4. timed routines and delayed calls; systems' AfterRoutines (tweens)
//   5. components' LateUpdate; systems' BeforeRender
//   6. render (the callback given to Frame: scene, then UI)
//   7. end-of-frame routines
//   8. deferred destroys
// One world is current at a time (the last one made); class-wide lookups go through it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace crash {

class Component;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world; asserts that one exists.
  static World& Current();
  static World* CurrentOrNull();

  Time& GetTime() { return m_Time; }
  const Time& GetTime() const { return m_Time; }
  Input& GetInput() { return m_Input; }

  // Scenes.
  Scene& PersistentScene() { return *m_Scenes.front(); }
  /// Where new root objects go.
  Scene& ActiveScene() { return *m_ActiveScene; }
  void SetActiveScene(Scene& scene) { m_ActiveScene = &scene; }
  Scene& CreateScene(std::string name, int buildIndex = -1);
  /// Destroys the scene's objects and drops the scene at the end of this frame.
  void UnloadScene(Scene& scene);
  Scene* FindScene(std::string_view name) const;
  std::vector<Scene*> Scenes() const;

  // Objects.
  /// A new active object, a root of the active scene or a child of `parent` (local pose identity).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& CreateObjectInScene(std::string name, Scene& scene);
  /// Deferred: the object and its subtree go at the end of the frame, or after `delaySeconds`
  /// of scaled game time and then at the end of that frame.
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  /// The live object with that id, or nullptr once it has been destroyed.
  SceneObject* FindObject(ObjectId id) const;
  std::size_t ObjectCount() const { return m_Objects.size(); }

  // Searches over the loaded scenes; active objects only.
  /// By name, or by slash path from a root ("Root/Child").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : Scenes())
      for (SceneObject* root : s->Roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* s : Scenes())
      for (SceneObject* root : s->Roots())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  /// Calls `fn` for every component whose type is exactly T (not a type derived from it) and not
  /// yet destroyed, in creation order, active or not: a search by type without a walk over the
  /// scenes. `fn` must not add or remove components.
  template <class T, class Fn> void ForEachOfExactType(Fn&& fn) const {
    const auto found = m_ByExactType.find(std::type_index(typeid(T)));
    if (found == m_ByExactType.end()) return;
    for (Component* c : found->second) fn(static_cast<T&>(*c));
  }
  /// Every object below `root` (itself included) whose name starts with `prefix`, breadth
  /// first, active or not.
  static std::vector<SceneObject*> FindAllWithNamePrefix(SceneObject& root, std::string_view prefix);

  // Frame systems (not owned).
  void AddSystem(FrameSystem& system, int order);
  void RemoveSystem(FrameSystem& system);
  /// A system the world owns (physics, say); it outlives every scene object of the world.
  template <class T> T& AddService(std::unique_ptr<T> service, int order) {
    T& ref = *service;
    AddSystem(ref, order);
    m_Services.push_back(std::move(service));
    return ref;
  }
  template <class T> T* GetService() const {
    for (const auto& s : m_Services)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Whether frames are drawn (true unless told otherwise): a headless run draws none, so work
  /// that only feeds the picture, such as skinning, can be left undone.
  bool DrawsFrames() const { return m_DrawsFrames; }
  void SetDrawsFrames(bool draws) { m_DrawsFrames = draws; }

  /// Runs one frame of `realDeltaSeconds` (see the order above).
  void Frame(float realDeltaSeconds, const std::function<void()>& render = {});

  // Timed routines, owned by an object; they end when it is deactivated or destroyed.
  RoutineId StartRoutine(SceneObject& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines(SceneObject& owner);
  bool IsRoutineRunning(RoutineId id) const;
  std::size_t RoutineCount() const;

  // Delayed calls by name, owned by a component; cancelled when it is destroyed.
  void Invoke(Component& owner, const std::string& name, float delaySeconds, float repeatSeconds,
              std::function<void()> call);
  void CancelInvoke(Component& owner, const std::string& name);
  void CancelAllInvokes(Component& owner);
  bool IsInvoking(const Component& owner, const std::string& name) const;

 private:
  friend class SceneObject;
  friend class Component;

  struct RoutineEntry;
  struct DelayedCall;
  struct DelayedDestroy {
    ObjectId Object;
    double At;
  };
  struct SystemEntry {
    FrameSystem* System;
    int Order;
  };

  void RunFixedSteps();
  void RunStarts();
  void RunRoutines(bool endOfFrame);
  void RunDelayedCalls();
  void FlushDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void ArmRoutine(RoutineEntry& entry);
  bool ResumeRoutine(RoutineEntry& entry);

  template <class Fn> void ForEachSystem(Fn&& fn);
  void ApplySystemChanges();
  void RegisterComponent(Component& component, ComponentPhases phases);
  void UnregisterComponent(Component& component);
  void OnActivated(SceneObject& object);
  void OnDeactivated(SceneObject& object);
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  template <class Fn> void ForEachRunnable(const std::vector<Component*>& phase, Fn&& fn);

  // Services are declared first so they are destroyed last, after every object.
  std::vector<std::unique_ptr<FrameSystem>> m_Services;
  Time m_Time;
  Input m_Input;
  std::vector<std::unique_ptr<Scene>> m_Scenes;
  Scene* m_ActiveScene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_Objects;
  // Every component not yet destroyed whose type overrides FixedUpdate, Update or LateUpdate, in
  // creation order (those not yet started or not runnable are skipped as the phase runs).
  std::vector<Component*> m_FixedUpdaters;
  std::vector<Component*> m_Updaters;
  std::vector<Component*> m_LateUpdaters;
  std::unordered_map<std::type_index, std::vector<Component*>> m_ByExactType;  // in creation order
  std::vector<Component*> m_PendingStart;
  std::vector<SceneObject*> m_DestroyQueue;
  std::vector<Component*> m_ComponentDestroyQueue;
  std::vector<DelayedDestroy> m_DelayedDestroys;
  std::vector<SystemEntry> m_Systems;         // sorted by order; a removed entry's System is null
  std::vector<SystemEntry> m_PendingSystems;  // added while a phase walks the systems
  int m_SystemWalks = 0;
  std::vector<std::unique_ptr<RoutineEntry>> m_Routines;
  std::vector<std::unique_ptr<DelayedCall>> m_DelayedCalls;
  ObjectId m_NextObjectId = 1;
  RoutineId m_NextRoutineId = 1;
  bool m_ShuttingDown = false;
  bool m_DrawsFrames = true;
};

}  // namespace crash
