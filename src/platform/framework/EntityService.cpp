/*
 * Shows, hides, attaches and updates pooled entities. ShowEntity only checks and queues a request;
 * a later Update completes it, reusing a pooled instance or building one from its template, then
 * updates the shown entities and destroys expired pooled ones. Hiding a shown entity takes effect
 * at once and returns its instance to the group's pool. m_Instances owns the entities, while
 * m_Shown and the parent and child links only point to them, so these must be cleared before an
 * instance is erased. m_Clock, the sum of real frame times, dates requests, hides and expiry
 * checks.
 */
#include "platform/framework/EntityService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/TextJoin.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {
EntityService::EntityService(World& world, SceneFileLoader& loader, EventBus& bus, SceneObject& parent)
    : m_World(world), m_Loader(loader), m_Bus(bus), m_Root(&world.CreateObject("Entity Instances", &parent)),
      m_RootId(m_Root->Id()) {}

// ---- groups ----

bool EntityService::AddEntityGroup(std::string name, EntityGroupSettings settings) {
  if (name.empty() || HasEntityGroup(name)) {
    Log::Error("entity group " + Quoted(name) + (name.empty() ? ": the name is empty" : " exists already"));
    return false;
  }
  auto group = std::make_unique<EntityGroupInfo>();
  group->m_Object = &m_World.CreateObject("Entity Group - " + name, m_Root);
  group->m_Name = std::move(name);
  group->m_Settings = settings;
  group->m_LastReleaseCheck = m_Clock;
  m_Groups.push_back(std::move(group));
  return true;
}

EntityGroupInfo* EntityService::GetEntityGroup(std::string_view name) const {
  for (const auto& group : m_Groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

// ---- showing ----

bool EntityService::Refuse(int entityId, std::string_view assetName, const std::string& problem) const {
  Log::Error("cannot show entity " + std::to_string(entityId) + " from " + Quoted(assetName) + ": " + problem);
  return false;
}

bool EntityService::ShowEntity(int entityId, std::string_view logicTypeName, std::string_view assetName,
                               std::string_view groupName, int priority, const void* userData) {
  const EntityLogicType* type = EntityLogicRegistry::Instance().Find(logicTypeName);
  if (!type) return Refuse(entityId, assetName, "no entity logic type is registered as " + Quoted(logicTypeName));
  return ShowEntity(entityId, *type, assetName, groupName, priority, userData);
}

bool EntityService::ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                               std::string_view groupName, int priority, const void* userData) {
  if (m_ShutDown || m_ShuttingDown) return Refuse(entityId, assetName, "the entity service has shut down");
  if (assetName.empty()) return Refuse(entityId, assetName, "the asset name is empty");
  EntityGroupInfo* group = GetEntityGroup(groupName);
  if (!group) return Refuse(entityId, assetName, "entity group " + Quoted(groupName) + " does not exist");
  // Checking both the shown entities and the queue keeps an id unique from the moment it is asked
  // for; GetEntity and HideEntity rely on this when they stop at the first match.
  if (const EntityInfo* shown = GetEntity(entityId))
    return Refuse(entityId, assetName, "the id is already taken by the shown entity from " + Quoted(shown->AssetName()));
  if (IsLoadingEntity(entityId)) return Refuse(entityId, assetName, "an entity with this id is already loading");
  Request request;
  // The ticket tells apart two requests for the same id, for example one cancelled and asked again
  // before the next Update.
  request.Ticket = m_NextTicket++;
  request.EntityId = entityId;
  request.LogicType = &logicType;
  request.AssetName = std::string(assetName);
  request.Group = group;
  request.Priority = priority;
  request.UserData = userData;
  request.AskedAt = m_Clock;
  m_Loading.push_back(std::move(request));
  return true;
}

bool EntityService::IsLoadingEntity(int entityId) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Request& r) { return r.EntityId == entityId; });
}

std::vector<int> EntityService::GetAllLoadingEntityIds() const {
  std::vector<int> ids;
  for (const Request& request : m_Loading) ids.push_back(request.EntityId);
  return ids;
}

void EntityService::CompleteRequests() {
  // Tickets of the requests asked so far, highest priority first; a request dropped by an
  // earlier completion's callbacks is no longer found, one asked by them waits for next time.
  std::vector<std::pair<int, std::uint64_t>> order;
  for (const Request& request : m_Loading) order.emplace_back(request.Priority, request.Ticket);
  // The stable sort keeps the asking order within one priority: requests A, B and C asked with
  // priorities 0, 5 and 5 complete as B, C, A.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [priority, ticket] : order) {
    const auto found = std::find_if(m_Loading.begin(), m_Loading.end(), [wanted = ticket](const Request& r) { return r.Ticket == wanted; });
    if (found == m_Loading.end()) continue;
    // Moved out and erased before completion, because callbacks run by Complete may add to or
    // erase from m_Loading, which would invalidate found.
    const Request request = std::move(*found);
    m_Loading.erase(found);
    Complete(request);
  }
}

// Turns a request into a shown entity or a failure event. The entity joins m_Shown before OnInit
// and OnShow run, so those callbacks can already find it by id, and asking for the same id again
// is refused. A reused instance skips OnInit.
void EntityService::Complete(const Request& request) {
  EntityInfo* entity = TakePooled(request);
  const bool isNewInstance = entity == nullptr;
  if (isNewInstance) {
    std::string problem;
    entity = Instantiate(request, problem);
    if (!entity) return FireFailure(request, problem);
  }
  entity->m_Id = request.EntityId;
  entity->m_Status = EntityStatus::Shown;
  request.Group->m_ShownCount++;
  m_Shown.push_back(entity);
  EntityLogic& logic = entity->Logic();
  if (isNewInstance) logic.OnInit(request.UserData);
  logic.OnShow(request.UserData);

  Pooled<ShowEntitySuccessEventArgs> e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
  e->EntityId = request.EntityId;
  e->LogicType = request.LogicType->Type;
  e->Logic = &logic;
  e->Duration = static_cast<float>(m_Clock - request.AskedAt);
  e->UserData = request.UserData;
  m_Bus.Fire(this, std::move(e));
}

// Finds a hidden instance with the same group, asset and exact logic type and takes it out of the
// pool count; the caller marks it shown. Null means that a new one must be built.
EntityInfo* EntityService::TakePooled(const Request& request) {
  for (const auto& instance : m_Instances) {
    EntityInfo& entity = *instance;
    if (entity.IsShown() || entity.m_Group != request.Group || entity.AssetName() != request.AssetName ||
        entity.LogicType() != *request.LogicType->Type)
      continue;
    if (!IsAlive(entity)) {
      DropDead(entity);
      // DropDead has erased from m_Instances, which invalidates this loop's iterators, so the
      // search starts afresh. Each retry has one instance fewer, so the recursion ends.
      return TakePooled(request);
    }
    request.Group->m_PooledCount--;
    return &entity;
  }
  return nullptr;
}

// Builds the template below the group's object and puts the logic on its first root, creating one
// only if the template brought none. The result is neither shown nor counted yet; Complete does
// both.
EntityInfo* EntityService::Instantiate(const Request& request, std::string& problem) {
  SceneFileResult built = m_Loader.InstantiateTemplate(request.AssetName, m_World, &request.Group->Object());
  if (!built.Ok() || built.Roots.empty()) {
    problem = built.Errors.empty() ? "the template built nothing" : Join(built.Errors);
    return nullptr;
  }
  SceneObject& root = *built.Roots.front();
  EntityLogic* logic = request.LogicType->FindOn(root);
  if (!logic) logic = static_cast<EntityLogic*>(root.AttachComponent(request.LogicType->Create(), request.LogicType->Phases));
  auto entity = std::make_unique<EntityInfo>();
  entity->m_AssetName = request.AssetName;
  entity->m_Group = request.Group;
  entity->m_LogicType = request.LogicType->Type;
  entity->m_Logic = logic;
  logic->m_Entity = entity.get();
  logic->m_Service = this;
  m_Instances.push_back(std::move(entity));
  return m_Instances.back().get();
}

void EntityService::FireFailure(const Request& request, const std::string& problem) {
  const std::string message = "cannot show entity " + std::to_string(request.EntityId) + " from " +
                              Quoted(request.AssetName) + ": " + problem;
  Log::Warning(message);
  Pooled<ShowEntityFailureEventArgs> e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
  e->EntityId = request.EntityId;
  e->LogicType = request.LogicType->Type;
  e->EntityAssetName = request.AssetName;
  e->EntityGroupName = request.Group->Name();
  e->ErrorMessage = message;
  e->UserData = request.UserData;
  m_Bus.Fire(this, std::move(e));
}

// ---- lookups ----

EntityInfo* EntityService::GetEntity(int entityId) const {
  for (EntityInfo* entity : m_Shown)
    if (entity->Id() == entityId) return entity;
  return nullptr;
}

std::vector<EntityInfo*> EntityService::GetAllLoadedEntities() const { return m_Shown; }

// ---- hiding ----

bool EntityService::HideEntity(int entityId, const void* userData) {
  if (EntityInfo* entity = GetEntity(entityId)) {
    InternalHide(*entity, userData);
    return true;
  }
  const auto loading = std::find_if(m_Loading.begin(), m_Loading.end(), [&](const Request& r) { return r.EntityId == entityId; });
  // A queued request has no instance yet, so erasing it is the whole cancellation: no callback
  // runs, no event is fired and userData goes unused.
  if (loading != m_Loading.end()) {
    m_Loading.erase(loading);
    return true;
  }
  Log::Warning("cannot hide entity " + std::to_string(entityId) + ": it is neither shown nor loading");
  return false;
}

bool EntityService::HideEntity(const EntityLogic& logic, const void* userData) {
  if (!logic.Available() || !logic.Entity().IsShown()) {
    Log::Warning("cannot hide the entity of " + Quoted(logic.Available() ? logic.Entity().AssetName() : "?") +
                 ": it is not shown");
    return false;
  }
  InternalHide(logic.Entity(), userData);
  return true;
}

void EntityService::HideAllLoadedEntities(const void* userData) {
  while (!m_Shown.empty()) InternalHide(*m_Shown.back(), userData);
}

void EntityService::HideAllLoadingEntities() { m_Loading.clear(); }

// Hides an entity and everything attached to it, children first, starting with the last attached.
// Each child leaves m_Children through Unlink or DropDead, which is what ends the loop.
void EntityService::InternalHide(EntityInfo& entity, const void* userData) {
  if (!entity.IsShown()) return;
  if (!IsAlive(entity)) return DropDead(entity);
  while (!entity.m_Children.empty()) InternalHide(*entity.m_Children.back(), userData);
  if (entity.m_Parent) Unlink(entity, userData);
  // Leaving the shown list before the callbacks means that a HideEntity for the same id made from
  // OnHide finds no shown entity and cannot hide it twice.
  entity.m_Status = EntityStatus::Hidden;
  std::erase(m_Shown, &entity);
  entity.m_Group->m_ShownCount--;
  entity.Logic().OnHide(m_ShuttingDown, userData);
  entity.Logic().OnRecycle();
  // Comes last because it may destroy this very instance, as with a capacity of 0; entity must not
  // be used afterwards.
  ReturnToPool(entity);
}

// Counts the instance as pooled, then destroys the longest hidden ones until the group fits its
// capacity. With a capacity of 2 and instances hidden at 5, 8 and 9 s, the count reaches 3 and the
// one from 5 s goes. A negative capacity acts as 0.
void EntityService::ReturnToPool(EntityInfo& entity) {
  EntityGroupInfo& group = *entity.m_Group;
  entity.m_HiddenAt = m_Clock;
  group.m_PooledCount++;
  while (group.m_PooledCount > std::max(0, group.m_Settings.InstanceCapacity)) {
    EntityInfo* oldest = nullptr;
    for (const auto& instance : m_Instances)
      if (!instance->IsShown() && instance->m_Group == &group && (!oldest || instance->m_HiddenAt < oldest->m_HiddenAt))
        oldest = instance.get();
    if (!oldest) break;
    DestroyInstance(*oldest);
  }
}

// Expiry is only noticed at a check. With both settings at 60 s and checks at 60 and 120 s, an
// instance hidden at 10 s has waited 50 s at the first and stays, then 110 s at the second and is
// destroyed.
void EntityService::ReleaseExpired(EntityGroupInfo& group) {
  if (m_Clock - group.m_LastReleaseCheck < group.m_Settings.AutoReleaseIntervalSeconds) return;
  group.m_LastReleaseCheck = m_Clock;
  std::vector<EntityInfo*> expired;
  for (const auto& instance : m_Instances)
    if (!instance->IsShown() && instance->m_Group == &group &&
        m_Clock - instance->m_HiddenAt >= group.m_Settings.InstanceExpireSeconds)
      expired.push_back(instance.get());
  for (EntityInfo* entity : expired) DestroyInstance(*entity);
}

void EntityService::DestroyInstance(EntityInfo& entity) {
  if (!entity.IsShown()) entity.m_Group->m_PooledCount--;
  // Cutting the links before the destroy keeps the logic's destructor from calling Forget, which
  // would report a lost object and lower the pool count a second time.
  entity.m_Logic->m_Service = nullptr;
  entity.m_Logic->m_Entity = nullptr;
  m_World.Destroy(entity.Object());
  std::erase_if(m_Instances, [&](const std::unique_ptr<EntityInfo>& e) { return e.get() == &entity; });
}

bool EntityService::IsAlive(const EntityInfo& entity) {
  return !entity.m_Logic->IsDestroyed() && !entity.Object().IsDestroyRequested();
}

void EntityService::Forget(const EntityLogic& logic) {
  for (const auto& instance : m_Instances)
    if (instance->m_Logic == &logic) return DropDead(*instance);
}

// Removes an entity, shown or pooled, whose object was destroyed from outside. No callback runs:
// children lose their parent link without OnDetachFrom. The last line deletes the entity, so
// callers must leave it, and any loop over m_Instances, at once.
void EntityService::DropDead(EntityInfo& entity) {
  Log::Warning("entity " + std::to_string(entity.Id()) + " from " + Quoted(entity.AssetName()) +
               " lost its object to a destroy outside the entity service; it is forgotten");
  entity.m_Logic->m_Service = nullptr;
  entity.m_Logic->m_Entity = nullptr;
  if (entity.IsShown()) {
    entity.m_Status = EntityStatus::Hidden;
    std::erase(m_Shown, &entity);
    entity.m_Group->m_ShownCount--;
  } else {
    entity.m_Group->m_PooledCount--;
  }
  if (entity.m_Parent) std::erase(entity.m_Parent->m_Children, &entity);
  for (EntityInfo* child : entity.m_Children) child->m_Parent = nullptr;
  std::erase_if(m_Instances, [&](const std::unique_ptr<EntityInfo>& e) { return e.get() == &entity; });
}

// ---- attaching ----

bool EntityService::AttachEntity(int childId, int parentId, Node* parentTransform, const void* userData) {
  EntityInfo* child = GetEntity(childId);
  EntityInfo* parent = GetEntity(parentId);
  std::string problem;
  if (!child || !parent) {
    problem = "both entities must be shown";
  } else if (child == parent) {
    problem = "an entity cannot be attached to itself";
  } else {
    // Prevents a cycle. With A attached to B and B to C, attaching C to A climbs from A to B to C,
    // meets the child and is refused.
    for (const EntityInfo* up = parent->Parent(); up && problem.empty(); up = up->Parent())
      if (up == child) problem = "the parent is attached below the child";
    if (parentTransform && &parentTransform->Owner() != &parent->Object() &&
        !parentTransform->Owner().IsDescendantOf(parent->Object()))
      problem = "the node is not part of the parent entity";
  }
  if (!problem.empty()) {
    Log::Warning("cannot attach entity " + std::to_string(childId) + " to entity " + std::to_string(parentId) + ": " + problem);
    return false;
  }
  if (child->m_Parent) Unlink(*child, userData);
  Node& node = parentTransform ? *parentTransform : parent->Object().GetNode();
  child->m_Parent = parent;
  parent->m_Children.push_back(child);
  child->Logic().OnAttachTo(parent->Logic(), node, userData);
  parent->Logic().OnAttached(child->Logic(), node, userData);
  return true;
}

bool EntityService::DetachEntity(int childId, const void* userData) {
  EntityInfo* child = GetEntity(childId);
  if (!child || !child->m_Parent) return false;
  Unlink(*child, userData);
  return true;
}

// Undoes both sides of the link before any callback, so the callbacks see the entities already
// apart. If either object is dead, the links still go but the callbacks are skipped.
void EntityService::Unlink(EntityInfo& child, const void* userData) {
  EntityInfo& parent = *child.m_Parent;
  child.m_Parent = nullptr;
  std::erase(parent.m_Children, &child);
  if (!IsAlive(child) || !IsAlive(parent)) return;
  child.Logic().OnDetachFrom(parent.Logic(), userData);
  parent.Logic().OnDetached(child.Logic(), userData);
}

void EntityService::DetachChildEntities(int parentId, const void* userData) {
  EntityInfo* parent = GetEntity(parentId);
  if (!parent) return;
  // Loops over a copy, since Unlink erases from the parent's own list.
  for (EntityInfo* child : std::vector<EntityInfo*>(parent->Children())) Unlink(*child, userData);
}

// ---- frame ----

void EntityService::Update(float elapseSeconds, float realElapseSeconds) {
  if (m_ShutDown) return;
  m_Clock += realElapseSeconds;
  // Completing requests before updating gives a new entity its first OnUpdate in the same frame as
  // its OnShow.
  CompleteRequests();
  UpdateShown(elapseSeconds, realElapseSeconds);
  for (const auto& group : m_Groups) ReleaseExpired(*group);
}

void EntityService::UpdateShown(float elapseSeconds, float realElapseSeconds) {
  // By id: an entity hidden by another's update is skipped, and its instance may be gone.
  std::vector<int> ids;
  for (const EntityInfo* entity : m_Shown) ids.push_back(entity->Id());
  for (const int id : ids) {
    EntityInfo* entity = GetEntity(id);
    if (!entity) continue;
    if (!IsAlive(*entity)) {
      DropDead(*entity);
      continue;
    }
    entity->Logic().OnUpdate(elapseSeconds, realElapseSeconds);
  }
}

// Ends the service for good; a second call does nothing. The queue is emptied first, then the
// shown entities are hidden while m_ShuttingDown is set, so OnHide receives isShutdown true.
void EntityService::Shutdown() {
  if (m_ShutDown) return;
  m_ShuttingDown = true;
  m_Loading.clear();
  HideAllLoadedEntities();
  if (SceneObject* root = m_World.FindObject(m_RootId)) m_World.Destroy(*root);
  for (const auto& instance : m_Instances) {
    // A logic may be destroyed later than this; without the links its destructor does not call
    // back into the service.
    instance->m_Logic->m_Service = nullptr;
    instance->m_Logic->m_Entity = nullptr;
  }
  m_Instances.clear();
  m_Groups.clear();
  m_ShuttingDown = false;
  m_ShutDown = true;
}

}  // namespace crash
