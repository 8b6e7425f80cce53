#pragma once
// The base of every entity's behaviour: a component on the root object of the entity's instance,
// driven by the EntityService. Derive from it and override what the entity needs.
//
// Callbacks, in order, each made by the EntityService only:
//   OnInit        once per instance, when it is first shown (the instance is then reused from
//                 its group's pool for later shows of the same asset and logic type)
//   OnShow        each show; the base activates the object
//   OnAttachTo / OnAttached, OnDetachFrom / OnDetached   when entities are attached and detached
//   OnUpdate      every frame while shown, from the framework's update
//   OnHide        each hide (isShutdown true when the framework shuts down); the base restores
//                 the layer the object had at OnInit and deactivates the object
//   OnRecycle     right after OnHide, as the instance goes back to its group's pool
// Because the object is deactivated while hidden and activated on show, components on it
// subscribe on enable and unsubscribe on disable, and so hear their events again after a reuse.
//
// User data is whatever the caller passed to ShowEntity / HideEntity / AttachEntity; it is not
// owned and is compared by identity. Main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class EntityInfo;
class EntityService;
class Node;

class EntityLogic : public Component {
 public:
  /// Tells the service, so an instance destroyed outside it (a scene object destroyed by game
  /// code) is forgotten rather than reused.
  ~EntityLogic() override;

  /// The framework's entity that carries this logic (id, asset, group, relations). Valid from
  /// OnInit on while Available(): an instance the service let go of (expired, or destroyed
  /// outside it) is no longer available.
  EntityInfo& Entity() const { return *m_Entity; }
  /// The entity's id while shown (the last id it was shown with once hidden).
  int Id() const;
  /// False until OnInit has run, and again once the service has let go of the instance.
  bool Available() const { return m_Entity != nullptr; }
  /// Whether the entity's object is active; the service shows and hides through it.
  bool Visible() const;
  void SetVisible(bool visible);

 protected:
  friend class EntityService;

  /// elapseSeconds: scaled game time of the frame; realElapseSeconds: unscaled. Seconds.
  virtual void OnInit(const void* userData);
  virtual void OnRecycle() {}
  virtual void OnShow(const void* userData);
  virtual void OnHide(bool isShutdown, const void* userData);
  /// `childEntity` has been attached to this entity, below `parentTransform` (this entity's
  /// node or one of its descendants).
  virtual void OnAttached(EntityLogic& /*childEntity*/, Node& /*parentTransform*/, const void* /*userData*/) {}
  virtual void OnDetached(EntityLogic& /*childEntity*/, const void* /*userData*/) {}
  /// This entity has been attached to `parentEntity`; the base re-parents the object below
  /// `parentTransform`, keeping its world pose.
  virtual void OnAttachTo(EntityLogic& parentEntity, Node& parentTransform, const void* userData);
  /// The base moves the object back below its entity group's object, keeping its world pose.
  virtual void OnDetachFrom(EntityLogic& parentEntity, const void* userData);
  virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

 private:
  EntityInfo* m_Entity = nullptr;
  EntityService* m_Service = nullptr;
  int m_OriginalLayer = 0;
};

}  // namespace crash
