#pragma once
// The entity manager: shows entities (pooled instances of entity templates driven by an
// EntityLogic) in named entity groups, updates them, hides them and reuses hidden instances.
// Main thread only.
//
// - ShowEntity only asks: the entity appears in a later Update(), which builds the template
//   through the SceneFileLoader (or takes a hidden instance of the same asset and logic type from
//   the group's pool), runs the logic's OnInit (first show of the instance only) and OnShow, and
//   fires ShowEntitySuccessEventArgs on the EventBus with the caller's user data. A template that
//   cannot be had fires ShowEntityFailureEventArgs, whose message names the asset and the
//   problem. Requests complete highest priority first, in the order asked among equals.
// - A request the service can refuse at once (unknown group or logic type, an id that is shown
//   or loading already) returns false with an error in the log and fires nothing.
// - Entity ids are the caller's; each is unique among the shown and loading entities.
// - Hiding runs OnHide and OnRecycle, deactivates the object and keeps the instance in its
//   group's pool. Hiding an entity hides the entities attached to it first.
// - Safe at any time from the entities' own callbacks and event handlers: an entity hidden or
//   shown during Update() is skipped or waits for the next one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/EntityGroupInfo.h"
#include "platform/framework/EntityInfo.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityLogicRegistry.h"

namespace crash {

class EventBus;
class Node;
class SceneFileLoader;
class SceneObject;
class World;

class EntityService {
 public:
  /// The load priority of a show that names none.
  static constexpr int DefaultPriority = 0;

  /// Makes the service's root object "Entity Instances" below `parent` (kept by the world).
  /// The loader, bus and world outlive the service.
  EntityService(World& world, SceneFileLoader& loader, EventBus& bus, SceneObject& parent);
  EntityService(const EntityService&) = delete;
  EntityService& operator=(const EntityService&) = delete;

  /// Adds the group and its object "Entity Group - <name>". False, with an error, for an empty
  /// name or one already taken.
  bool AddEntityGroup(std::string name, EntityGroupSettings settings = {});
  bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
  EntityGroupInfo* GetEntityGroup(std::string_view name) const;
  std::size_t EntityGroupCount() const { return m_Groups.size(); }

  /// Asks to show the entity `entityId` with logic T from the template `assetName`
  /// ("Assets/GameMain/Entities/Bike.tmpl") in the group `groupName`. See the rules above.
  template <class T>
  bool ShowEntity(int entityId, std::string_view assetName, std::string_view groupName, int priority,
                  const void* userData) {
    return ShowEntity(entityId, EntityLogicRegistry::Instance().Of<T>(), assetName, groupName, priority, userData);
  }
  template <class T>
  bool ShowEntity(int entityId, std::string_view assetName, std::string_view groupName, const void* userData = nullptr) {
    return ShowEntity<T>(entityId, assetName, groupName, DefaultPriority, userData);
  }
  bool ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                  std::string_view groupName, int priority, const void* userData);
  /// By the registered name of the logic type; false, with an error, for a name not registered.
  bool ShowEntity(int entityId, std::string_view logicTypeName, std::string_view assetName,
                  std::string_view groupName, int priority, const void* userData);

  /// Hides a shown entity, or drops the request of a loading one. False, with a warning, when
  /// the id is neither shown nor loading.
  bool HideEntity(int entityId, const void* userData = nullptr);
  /// Hides the entity that carries `logic`; false, with a warning, when it is not shown.
  bool HideEntity(const EntityLogic& logic, const void* userData = nullptr);
  /// Hides every shown entity (a scene change).
  void HideAllLoadedEntities(const void* userData = nullptr);
  /// Drops every request not yet completed.
  void HideAllLoadingEntities();

  /// Shown (not merely loading).
  bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
  bool IsLoadingEntity(int entityId) const;
  /// The shown entity with that id, or null.
  EntityInfo* GetEntity(int entityId) const;
  /// The shown entity's logic when it is a T, else null.
  template <class T>
  T* GetEntityLogic(int entityId) const {
    EntityInfo* entity = GetEntity(entityId);
    return entity ? dynamic_cast<T*>(&entity->Logic()) : nullptr;
  }
  /// Every shown entity, in the order shown.
  std::vector<EntityInfo*> GetAllLoadedEntities() const;
  std::vector<int> GetAllLoadingEntityIds() const;
  std::size_t EntityCount() const { return m_Shown.size(); }
  std::size_t LoadingCount() const { return m_Loading.size(); }

  /// Attaches the shown entity `childId` to the shown entity `parentId`, below `parentTransform`
  /// (a node of the parent's instance; null: the parent's root node). An attached child is first
  /// detached from its old parent. False, with a warning, for an unknown id, the entity itself,
  /// one of its own descendants or a node outside the parent's instance.
  bool AttachEntity(int childId, int parentId, Node* parentTransform = nullptr, const void* userData = nullptr);
  /// False when the entity is not shown or attached to none.
  bool DetachEntity(int childId, const void* userData = nullptr);
  void DetachChildEntities(int parentId, const void* userData = nullptr);

  /// Completes the requests asked before this call, then runs OnUpdate of every shown entity and
  /// releases pooled instances past their group's expiry. Seconds of scaled and real time.
  void Update(float elapseSeconds, float realElapseSeconds);
  /// Hides every entity (OnHide with isShutdown true) and destroys every instance and group
  /// object. The service does nothing afterwards.
  void Shutdown();

 private:
  friend class EntityLogic;

  struct Request {
    std::uint64_t Ticket = 0;
    int EntityId = 0;
    const EntityLogicType* LogicType = nullptr;
    std::string AssetName;
    EntityGroupInfo* Group = nullptr;
    int Priority = 0;
    const void* UserData = nullptr;
    double AskedAt = 0;
  };

  bool Refuse(int entityId, std::string_view assetName, const std::string& problem) const;
  void CompleteRequests();
  void Complete(const Request& request);
  /// A pooled instance of the asset and logic type in the request's group, taken out of the
  /// pool; null when there is none.
  EntityInfo* TakePooled(const Request& request);
  EntityInfo* Instantiate(const Request& request, std::string& problem);
  void FireFailure(const Request& request, const std::string& problem);
  void UpdateShown(float elapseSeconds, float realElapseSeconds);
  void InternalHide(EntityInfo& entity, const void* userData);
  void ReturnToPool(EntityInfo& entity);
  void ReleaseExpired(EntityGroupInfo& group);
  void DestroyInstance(EntityInfo& entity);
  /// Neither the logic nor its object is being destroyed (game code may destroy them behind the
  /// service's back).
  static bool IsAlive(const EntityInfo& entity);
  /// Forgets an instance that is being destroyed, with a warning; its logic is not touched.
  void DropDead(EntityInfo& entity);
  /// From the logic's destructor.
  void Forget(const EntityLogic& logic);
  void Unlink(EntityInfo& child, const void* userData);

  World& m_World;
  SceneFileLoader& m_Loader;
  EventBus& m_Bus;
  SceneObject* m_Root = nullptr;
  std::uint64_t m_RootId = 0;
  std::vector<std::unique_ptr<EntityGroupInfo>> m_Groups;
  /// Every instance, shown or pooled.
  std::vector<std::unique_ptr<EntityInfo>> m_Instances;
  /// Shown entities, in the order shown.
  std::vector<EntityInfo*> m_Shown;
  std::vector<Request> m_Loading;
  std::uint64_t m_NextTicket = 1;
  /// Seconds of real time since the service started.
  double m_Clock = 0;
  bool m_ShuttingDown = false;
  bool m_ShutDown = false;
};

}  // namespace crash
