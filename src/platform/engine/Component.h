#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle, in order (the world calls these; nothing else does):
//   1. Awake        once, when added to an object active in hierarchy, or when its object first
//                   becomes active in hierarchy
//   2. OnEnable     each time the component becomes active and enabled
//   3. Start        once, before its first FixedUpdate or Update
//   4. FixedUpdate  every fixed step (0.02 s of scaled time), then the physics step, then
//   5. OnTriggerEnter / Stay / Exit and OnCollisionEnter / Stay / Exit for that step
//   6. Update       every frame, after the framework's update
//   7. LateUpdate   every frame, after timed routines and delayed calls
//   8. OnDisable    each time it stops being active and enabled (also just before destruction)
//   9. OnDestroy    once, at the end of the frame in which it or its object was destroyed
//                   (only if Awake ran)
// Activation runs parent first; deactivation and destruction run children first.
// Subscribe on enable and unsubscribe on disable, so a pooled object shown again hears its
// events again.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/ComponentPhases.h"
#include "platform/engine/Routine.h"

namespace crash {

class SceneObject;
class Node;
class World;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *m_Object; }
  Node& GetNode() const;
  World& GetWorld() const;

  bool Enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in hierarchy: the state in which callbacks run.
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return m_Awoken; }
  bool IsStarted() const { return m_Started; }
  bool IsDestroyed() const { return m_Destroyed; }

  template <class T> T* GetComponent() const;

  // Timed routines and delayed calls, owned by this component's object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls `call` after `delaySeconds` of scaled game time; `name` identifies it for CancelInvoke.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  /// As Invoke, then again every `repeatSeconds`.
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// Makes this component answer the message `name` sent to its object (SceneObject::SendMessage).
  void OnMessage(const std::string& name, std::function<void(const std::string&)> handler);
  /// Runs this component's handler for `name`; false when it has none.
  bool ReceiveMessage(const std::string& name, const std::string& argument);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Called on every component of an object SetParent has just moved under another parent.
  virtual void OnParentChanged() {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* m_Object = nullptr;
  ComponentPhases m_Phases = kEveryPhase;  // the world's per-phase lists that hold it
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_EnableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool m_Started = false;
  bool m_Destroyed = false;     // destruction requested; callbacks stop
  std::unordered_map<std::string, std::function<void(const std::string&)>> m_MessageHandlers;
};

}  // namespace crash

#include "platform/engine/SceneObject.h"

namespace crash {
template <class T> T* Component::GetComponent() const { return m_Object->GetComponent<T>(); }
}  // namespace crash
