/*
 * Keeps a Bullet dynamics world and the scene's nodes in agreement, in both directions. Registered
 * colliders and bodies are queued when they change; Sync places the queued colliders, rebuilds the
 * affected bodies and then pushes moved nodes into Bullet. A solid collider of a body becomes a
 * part of that body's shape, while triggers and colliders without a body get a collision object of
 * their own. FixedStep syncs, runs Bullet, writes the results back to the nodes and then handles
 * the touching pairs. The synced poses remembered on both sides tell a move made in the scene from
 * one the simulation wrote.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

// Index of this file: object tags and the pair filter; the world's life and settings; membership;
// applying changes (Sync and its parts); the step.

namespace crash {

// ---- object tags and the pair filter ----

void TagObject(btCollisionObject& object, ObjectKind kind, void* owner, std::uint32_t layerBits, int flags) {
  // These tags are all the pair filter and the queries read from a Bullet object, so they must
  // match its present owner, layers and flags. KindOf decides how the user pointer may be cast.
  object.setUserIndex(static_cast<int>(kind));
  object.setUserPointer(owner);
  object.setUserIndex2(static_cast<int>(layerBits));
  object.setUserIndex3(flags);
}

namespace {

// Exact on purpose of detection: the remembered pose was read from the same node, so an untouched
// node compares equal and even the smallest move counts.
bool SamePose(Vec3 p, const Quat& q, Vec3 p2, const Quat& q2) {
  return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

bool NearlySame(Vec3 a, Vec3 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

bool NearlySame(const Quat& a, const Quat& b, float tolerance) {
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle between them, so a tolerance of 1e-7 lets about 0.05 degrees pass.
  return std::fabs(Dot(a, b)) >= 1.0f - tolerance;
}

bool SameScale(Vec3 a, Vec3 b) {
  // The tolerance grows with the scale so that rounding in large values does not force a new
  // shape: 1e-5 up to a scale of 1, but 1e-3 at a scale of 100.
  const float tolerance = 1e-5f * std::max(1.0f, std::max(std::fabs(a.x), std::max(std::fabs(a.y), std::fabs(a.z))));
  return NearlySame(a, b, tolerance);
}

int HierarchyDepth(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper, int index) {
  // Place stores the collider in its shape, which also identifies one part inside a compound.
  // Shapes without that pointer are resolved through the object and the part index.
  if (auto* collider = static_cast<Collider*>(wrapper->getCollisionShape()->getUserPointer())) return collider;
  return PhysicsWorld::ColliderOf(wrapper->getCollisionObject(), index);
}

// Touching colliders share the average of their frictions and of their bouncinesses.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                      const btCollisionObjectWrapper* wrapper1, int, int index1) {
  const Collider* a = ColliderOfWrapper(wrapper0, index0);
  const Collider* b = ColliderOfWrapper(wrapper1, index1);
  // A side without a collider counts as the default material.
  const PhysicsMaterial ma = a ? a->Material() : PhysicsMaterial{};
  const PhysicsMaterial mb = b ? b->Material() : PhysicsMaterial{};
  // Frictions of 0.6 and 0.2 give 0.4; bouncinesses of 0 and 1 give 0.5.
  point.m_combinedFriction = (ma.Friction + mb.Friction) * 0.5f;
  point.m_combinedRestitution = (ma.Bounciness + mb.Bounciness) * 0.5f;
  return true;
}

// The parts of a compound each have their own layer; the broadphase only knew their union.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  // Bullet passes only the two shapes to this hook, so the world and its layer masks are reached
  // through the first collider. Shapes not tied to a collider, or to a collider without a world,
  // may touch.
  const auto* a = static_cast<const Collider*>(shape0->getUserPointer());
  const auto* b = static_cast<const Collider*>(shape1->getUserPointer());
  if (!a || !b || !a->Physics()) return true;
  return a->Physics()->LayersCollide(a->Object().Layer(), b->Object().Layer());
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  return ObjectsMayTouch(m_Physics, *static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                         *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

// Decides on whole objects, with the union of their parts' layers. A true result therefore only
// lets the pair through to the closer tests, where ChildShapesMayTouch compares the layers of
// single parts.
bool PairFilter::ObjectsMayTouch(const PhysicsWorld& physics, const btCollisionObject& a, const btCollisionObject& b) {
  if (KindOf(a) == ObjectKind::None || KindOf(b) == ObjectKind::None) return true;  // a kit's own object
  const RigidBody* bodyA = PhysicsWorld::RigidBodyOf(&a);
  // A body's own triggers are separate objects, and without this they would meet the body's solid
  // parts.
  if (bodyA && bodyA == PhysicsWorld::RigidBodyOf(&b)) return false;
  const int fa = FlagsOf(a), fb = FlagsOf(b);
  const bool triggerA = fa & ObjectFlags::Trigger, triggerB = fb & ObjectFlags::Trigger;
  if (triggerA || triggerB) {
    // A static trigger stays off static geometry; one on a body (a chair's ground sensor) meets it.
    if (!((fa | fb) & ObjectFlags::OfBody)) return false;
  } else if (!((fa | fb) & ObjectFlags::Dynamic)) {
    // With no dynamic side nothing could be pushed, so static and kinematic objects do not pair
    // with each other unless a trigger is involved.
    return false;
  }
  return physics.LayerBitsCollide(LayerBitsOf(a), LayerBitsOf(b));
}

// ---- the world's life and settings ----

PhysicsWorld::Impl::Impl(PhysicsWorld& physics) : Filter(physics) {
  Simulation.getPairCache()->setOverlapFilterCallback(&Filter);
  // Static objects keep their bounds until they move; we update those ourselves.
  Simulation.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() = default;

PhysicsWorld::PhysicsWorld(World& world) : m_World(world), m_Impl(std::make_unique<Impl>(*this)) {
  m_LayerCollisionMasks.fill(Layers::kAll);
  m_Impl->Simulation.setGravity(ToBullet(m_Gravity));
  // These hooks are global in Bullet and shared by all worlds in the process. Setting them again
  // for another world changes nothing, because the functions keep no state of their own.
  gContactAddedCallback = CombineMaterials;
  gCompoundChildShapePairCallback = ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has gone first; anything left stops pointing here.
  while (!m_Impl->Bodies.empty()) {
    // Bodies go first: unregistering one puts its colliders back in the dirty queue, and
    // unregistering the colliders afterwards takes them out again.
    RigidBody& body = *m_Impl->Bodies.back();
    Unregister(body);
    body.m_Physics = nullptr;
  }
  while (!m_Impl->Colliders.empty()) {
    Collider& collider = *m_Impl->Colliders.back();
    Unregister(collider);
    collider.m_Physics = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Of(const World& world) { return world.GetService<PhysicsWorld>(); }

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return m_Impl->Simulation; }

void PhysicsWorld::SyncNow() { Sync(); }

std::size_t PhysicsWorld::ActivePairCount() const {
  return static_cast<std::size_t>(std::count_if(m_Impl->Pairs.begin(), m_Impl->Pairs.end(),
                                                [](const PairRecord& r) { return r.Announced && !r.Dead; }));
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  m_Gravity = gravity;
  m_Impl->Simulation.setGravity(ToBullet(gravity));
  // Bullet hands a new world gravity only to bodies that are awake, so ApplyGravity runs for every
  // registered body.
  for (RigidBody* body : m_Impl->Bodies) body->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return;
  // Both directions are written, which keeps the table symmetric: LayersCollide gives the same
  // answer whichever layer comes first.
  auto set = [&](int a, int b) {
    if (ignore) m_LayerCollisionMasks[a] &= ~Layers::Bit(b);
    else m_LayerCollisionMasks[a] |= Layers::Bit(b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Changing the masks does not touch pairs that were already accepted or refused.
  RefreshAllPairs();
}

// An out-of-range first layer reads as ignored, since LayersCollide returns false for it.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return !LayersCollide(layerA, layerB); }

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::kCount) return false;
  return (m_LayerCollisionMasks[layerA] & Layers::Bit(layerB)) != 0;
}

bool PhysicsWorld::LayerBitsCollide(std::uint32_t bitsA, std::uint32_t bitsB) const {
  // Walks the set bits of bitsA: 0b101 checks the masks of layers 0 and 2 against bitsB. The loop
  // ends as soon as no higher bit is left.
  for (int layer = 0; bitsA; ++layer, bitsA >>= 1)
    if ((bitsA & 1u) && (m_LayerCollisionMasks[layer] & bitsB)) return true;
  return false;
}

void PhysicsWorld::RefreshAllPairs() {
  // Pairs the filter refused are only looked for again when an object enters the broadphase.
  btDiscreteDynamicsWorld& simulation = m_Impl->Simulation;
  // Works on a copy, because removing and adding objects changes the simulation's own array during
  // the walk.
  std::vector<btCollisionObject*> objects;
  for (int i = 0; i < simulation.getNumCollisionObjects(); ++i) objects.push_back(simulation.getCollisionObjectArray()[i]);
  for (btCollisionObject* object : objects) {
    if (KindOf(*object) == ObjectKind::None) continue;
    if (btRigidBody* body = btRigidBody::upcast(object)) {
      simulation.removeRigidBody(body);
      // Group and mask -1 let everything through Bullet's built-in filter and leave the decision
      // to PairFilter.
      simulation.addRigidBody(body, -1, -1);
      // addRigidBody can overwrite the body's gravity with the world's, so the body applies its
      // own again.
      static_cast<RigidBody*>(body->getUserPointer())->ApplyGravity();
    } else {
      simulation.removeCollisionObject(object);
      simulation.addCollisionObject(object, -1, -1);
    }
  }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  switch (KindOf(*object)) {
    case ObjectKind::Collider: return static_cast<Collider*>(object->getUserPointer());
    case ObjectKind::Body: {
      const auto& children = static_cast<RigidBody*>(object->getUserPointer())->m_Children;
      // Relies on m_Children having the same order as the compound's child shapes. A body
      // simulated without its compound can report -1, which falls through to the first and only
      // child.
      if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
      return children.empty() ? nullptr : children.front();
    }
    case ObjectKind::None: break;
  }
  return nullptr;
}

RigidBody* PhysicsWorld::RigidBodyOf(const btCollisionObject* object) {
  if (!object) return nullptr;
  switch (KindOf(*object)) {
    case ObjectKind::Collider: return static_cast<Collider*>(object->getUserPointer())->m_Body;
    case ObjectKind::Body: return static_cast<RigidBody*>(object->getUserPointer());
    case ObjectKind::None: break;
  }
  return nullptr;
}

// ---- membership ----

void PhysicsWorld::Register(Collider& collider) {
  if (collider.m_Registered) return;
  collider.m_Registered = true;
  // Remembering the position lets Unregister remove the collider without searching the list.
  collider.m_ListIndex = m_Impl->Colliders.size();
  m_Impl->Colliders.push_back(&collider);
  // Nothing enters the simulation yet; the next Sync does the placing.
  MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (!collider.m_Registered) return;
  Detach(collider);
  auto& list = m_Impl->Colliders;
  // The last entry fills the gap and learns its new index. If the collider is itself the last,
  // both assignments change nothing. The order of the list is not kept.
  list[collider.m_ListIndex] = list.back();
  list[collider.m_ListIndex]->m_ListIndex = collider.m_ListIndex;
  list.pop_back();
  // A pointer left in the queue would be followed by the next Sync, even if the collider had been
  // destroyed by then.
  std::erase(m_Impl->DirtyColliders, &collider);
  collider.m_Dirty = false;
  collider.m_Registered = false;
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body.m_Registered) return;
  body.m_Registered = true;
  body.m_ListIndex = m_Impl->Bodies.size();
  m_Impl->Bodies.push_back(&body);
  MarkDirty(body);
  // Colliders below may have belonged to static geometry or to a body further up.
  for (Collider* collider : body.Object().GetComponentsInChildren<Collider>())
    if (collider->m_Registered) MarkDirty(*collider);
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (!body.m_Registered) return;
  // The Bullet body leaves the world before its shape and parts are taken apart.
  if (body.m_InWorld) m_Impl->Simulation.removeRigidBody(body.m_Body.get());
  body.m_InWorld = false;
  ClearCompound(body);
  for (Collider* c : body.m_Solids) {
    // Cleared at once, so a later Detach of this collider does not reach for the departed body.
    // Marking it dirty makes the next Sync look for another body above it or place it as static.
    c->m_Body = nullptr;
    if (c->m_Registered) MarkDirty(*c);
  }
  // A trigger's own collision object stays in the simulation until the next Sync, where Place
  // detaches it before adding it anew.
  for (Collider* c : body.m_Triggers) {
    c->m_Body = nullptr;
    if (c->m_Registered) MarkDirty(*c);
  }
  body.m_Solids.clear();
  body.m_Triggers.clear();
  auto& list = m_Impl->Bodies;
  list[body.m_ListIndex] = list.back();
  list[body.m_ListIndex]->m_ListIndex = body.m_ListIndex;
  list.pop_back();
  std::erase(m_Impl->DirtyBodies, &body);
  body.m_Dirty = false;
  body.m_Registered = false;
}

void PhysicsWorld::MarkDirty(Collider& collider) {
  // The flag means "already queued", so repeated changes between two syncs cost one placement.
  if (collider.m_Dirty) return;
  collider.m_Dirty = true;
  m_Impl->DirtyColliders.push_back(&collider);
}

void PhysicsWorld::MarkDirty(RigidBody& body) {
  if (body.m_Dirty) return;
  body.m_Dirty = true;
  m_Impl->DirtyBodies.push_back(&body);
}

// ---- applying changes ----

void PhysicsWorld::Sync() {
  Impl& impl = *m_Impl;
  // During the step Bullet is using the shapes and pair lists, so changes stay queued until the
  // next Sync outside it.
  if (impl.Stepping) return;
  DetectColliderChanges();
  // Colliders come before bodies because placing a solid marks its body dirty, and the body needs
  // the finished shapes. The loop repeats for anything queued meanwhile. Swapping each queue into
  // a local list means that such additions do not grow the vector being walked.
  while (!impl.DirtyColliders.empty() || !impl.DirtyBodies.empty()) {
    std::vector<Collider*> colliders;
    colliders.swap(impl.DirtyColliders);
    for (Collider* c : colliders)
      if (c->m_Registered && c->m_Dirty) Place(*c);
    std::vector<RigidBody*> bodies;
    bodies.swap(impl.DirtyBodies);
    for (RigidBody* b : bodies)
      if (b->m_Registered && b->m_Dirty) RebuildBody(*b);
  }
  // Comes last: a body rebuilt above already has its pose recorded, so only bodies moved without a
  // rebuild are left to push.
  PushBodyPoses();
}

// Compares every collider with what Place recorded for it. Changes of parent, layer, trigger
// setting or scale need a new placement; a mere move is handled here directly.
void PhysicsWorld::DetectColliderChanges() {
  for (Collider* c : m_Impl->Colliders) {
    if (c->m_Dirty) continue;
    const SceneObject& object = c->Object();
    const Node& node = object.GetNode();
    bool sameAncestors = true;
    const SceneObject* parent = object.Parent();
    // Walks the recorded ancestors and the live parents side by side. A chain that became shorter
    // fails when parent is null, one that became longer leaves a parent over after the loop.
    // Recorded pointers are only compared, not followed, since those objects may be gone.
    for (const SceneObject* ancestor : c->m_Ancestors) {
      if (parent != ancestor) {
        sameAncestors = false;
        break;
      }
      parent = parent->Parent();
    }
    if (!sameAncestors || parent || object.Layer() != c->m_PlacedLayer || c->m_IsTrigger != c->m_PlacedTrigger ||
        !SameScale(node.LossyScale(), c->m_ShapeScale)) {
      MarkDirty(*c);
      continue;
    }
    if (!c->m_InSimulation) continue;
    if (c->m_ChildIndex >= 0) {
      // A collider on the body's own object cannot move relative to the body, so only parts on
      // other objects are checked.
      if (&object != &c->m_Body->Object()) UpdateChildPose(*c);
      continue;
    }
    const Vec3 position = node.Position();
    const Quat rotation = node.Rotation();
    if (!SamePose(position, rotation, c->m_SyncedPosition, c->m_SyncedRotation)) MoveOwnObject(*c, position, rotation);
  }
}

void PhysicsWorld::Detach(Collider& collider) {
  // Only an object that is in the simulation has a broadphase handle, so this also covers
  // colliders that were never added.
  if (collider.m_OwnObject && collider.m_OwnObject->getBroadphaseHandle())
    m_Impl->Simulation.removeCollisionObject(collider.m_OwnObject.get());
  if (RigidBody* body = collider.m_Body) {
    // The body's shape holds plain pointers to its parts' shapes, so it must let go of them before
    // Place may replace this collider's shape.
    if (collider.m_ChildIndex >= 0) ClearCompound(*body);  // the body rebuilds from its other solids
    // Only solids count towards the body's shape and mass; losing a trigger needs no rebuild.
    if (std::erase(body->m_Solids, &collider)) MarkDirty(*body);
    std::erase(body->m_Triggers, &collider);
  }
  collider.m_Body = nullptr;
  collider.m_ChildIndex = -1;
  collider.m_InSimulation = false;
}

void PhysicsWorld::Place(Collider& collider) {
  Detach(collider);
  collider.m_Dirty = false;
  collider.TryFitToMesh();
  const SceneObject& object = collider.Object();
  const Vec3 scale = object.GetNode().LossyScale();
  RigidBody* body = collider.AttachedRigidBody();
  // A body that is not registered is treated as absent, and the collider is placed without it.
  // Registering the body later marks its colliders dirty again.
  if (body && !body->m_Registered) body = nullptr;
  const bool solidOfBody = body && !collider.m_IsTrigger;
  const bool enclosesVolume = body || collider.m_IsTrigger;
  // A shape is kept for as long as nothing it was built from has changed, so a new layer or parent
  // alone does not rebuild it.
  if (!collider.m_Shape || collider.m_ShapeDirty || !SameScale(scale, collider.m_ShapeScale) ||
      collider.m_ShapeForBody != enclosesVolume) {
    // Detach has already taken the old shape out of the simulation, so replacing it here leaves no
    // object in the world using it.
    collider.m_Shape = collider.CreateShape(scale, enclosesVolume);
    if (collider.m_Shape) collider.m_Shape->setUserPointer(&collider);
    collider.m_ShapeScale = scale;
    collider.m_ShapeDirty = false;
    collider.m_ShapeForBody = enclosesVolume;
  }
  // Recorded even when there is no shape. Otherwise DetectColliderChanges would find a difference
  // at every Sync and place the collider again and again.
  collider.m_Ancestors.clear();
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) collider.m_Ancestors.push_back(o);
  collider.m_PlacedLayer = object.Layer();
  collider.m_PlacedTrigger = collider.m_IsTrigger;
  if (!collider.m_Shape) return;
  collider.m_Body = body;
  // A solid part is not added on its own. Marking the body dirty gets it built in later in the
  // same Sync.
  if (solidOfBody) {
    body->m_Solids.push_back(&collider);
    MarkDirty(*body);
    return;
  }
  if (body) body->m_Triggers.push_back(&collider);
  AddOwnObject(collider);
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
  if (!collider.m_OwnObject) collider.m_OwnObject = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.m_OwnObject;
  object.setCollisionShape(collider.m_Shape.get());
  const bool moving = collider.m_Body || collider.m_Moving;
  // The custom material flag is what makes Bullet call CombineMaterials for this object's
  // contacts.
  int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (collider.m_IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (moving) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(flags);
  // Resting static geometry sleeps, so sleeping bodies on it cost nothing.
  object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  int tagFlags = 0;
  if (collider.m_IsTrigger) tagFlags |= ObjectFlags::Trigger;
  if (collider.m_Body) tagFlags |= ObjectFlags::OfBody;
  // Has to come before the object is added below, because PairFilter reads the tags as soon as
  // pairs are formed.
  TagObject(object, ObjectKind::Collider, &collider, Layers::Bit(collider.Object().Layer()), tagFlags);
  const Node& node = collider.GetNode();
  // For a collider with its own object this is the node's world pose. For a part of a body the
  // same fields hold the pose relative to the body.
  collider.m_SyncedPosition = node.Position();
  collider.m_SyncedRotation = node.Rotation();
  Vec3 position;
  Quat rotation;
  collider.ShapeWorldPose(position, rotation);
  object.setWorldTransform(ToBullet(position, rotation));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  m_Impl->Simulation.addCollisionObject(&object, -1, -1);
  collider.m_InSimulation = true;
}

void PhysicsWorld::MoveOwnObject(Collider& collider, Vec3 nodePosition, const Quat& nodeRotation) {
  btCollisionObject& object = *collider.m_OwnObject;
  if (!collider.m_Body && !collider.m_Moving) {
    // Static geometry that moves (a turning gear) wakes what it touches, as a kinematic object does.
    collider.m_Moving = true;
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    object.forceActivationState(DISABLE_DEACTIVATION);
  }
  const Vec3 scale = collider.m_ShapeScale;
  // The shape's centre is scaled, then turned with the node. An unrotated node at scale 2 with its
  // centre at (0, 1, 0) puts the shape 2 m above the node.
  const Vec3 position = nodePosition + nodeRotation * Scale(collider.ShapeCenter(), scale);
  object.setWorldTransform(ToBullet(position, nodeRotation));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  // Without new bounds, a query made before the next step would look for the object at its old
  // place.
  m_Impl->Simulation.updateSingleAabb(&object);
  collider.m_SyncedPosition = nodePosition;
  collider.m_SyncedRotation = nodeRotation;
}

void PhysicsWorld::UpdateChildPose(Collider& collider) {
  RigidBody& body = *collider.m_Body;
  const Node& bodyNode = body.GetNode();
  const Quat inverse = bodyNode.Rotation().Inverse();
  const Node& node = collider.GetNode();
  // A body that moves together with its parts leaves this relative pose the same apart from
  // rounding, which the tolerances below absorb.
  const Vec3 relativePosition = inverse * (node.Position() - bodyNode.Position());
  const Quat relativeRotation = inverse * node.Rotation();
  if (NearlySame(relativePosition, collider.m_SyncedPosition, 1e-5f) &&
      NearlySame(relativeRotation, collider.m_SyncedRotation, 1e-7f))
    return;
  if (body.m_Body->getCollisionShape() != body.m_Compound.get()) {
    MarkDirty(body);  // off centre now: the body needs its compound
    return;
  }
  Vec3 shapePosition;
  Quat shapeRotation;
  collider.ShapeWorldPose(shapePosition, shapeRotation);
  // The compound's origin is the centre of mass, not the node. A part 2 m along an axis with the
  // centre of mass at 0.5 m sits at 1.5 m.
  const Vec3 local = inverse * (shapePosition - bodyNode.Position()) - body.m_CenterOfMass;
  body.m_Compound->updateChildTransform(collider.m_ChildIndex, ToBullet(local, (inverse * shapeRotation).Normalized()), true);
  m_Impl->Simulation.updateSingleAabb(body.m_Body.get());
  collider.m_SyncedPosition = relativePosition;
  collider.m_SyncedRotation = relativeRotation;
}

void PhysicsWorld::UseShape(RigidBody& body, btCollisionShape* shape) {
  btRigidBody& simulated = *body.m_Body;
  if (simulated.getCollisionShape() == shape) return;
  // Cached contact algorithms were made for the old shape's type.
  if (body.m_InWorld) m_Impl->Simulation.getPairCache()->cleanProxyFromPairs(simulated.getBroadphaseHandle(), &m_Impl->Dispatcher);
  simulated.setCollisionShape(shape);
}

void PhysicsWorld::ClearCompound(RigidBody& body) {
  // The body may be using a collider's shape directly. Going back to its own compound first
  // releases that shape.
  UseShape(body, body.m_Compound.get());
  btCompoundShape& compound = *body.m_Compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Until the body is rebuilt its former parts count as outside the simulation, so queries refuse
  // them.
  for (Collider* c : body.m_Children) {
    c->m_ChildIndex = -1;
    c->m_InSimulation = false;
  }
  body.m_Children.clear();
}

namespace {
// One solid collider as RebuildBody measured it. The shape still belongs to the collider. Volume
// serves as the part's weight, which amounts to the same density throughout the body.
struct BodyPart {
  Collider* Part;
  btCollisionShape* Shape;
  Vec3 Position;  // shape centre in the body node's frame
  Quat Rotation;
  float Volume;
};

/// Inertia per kilogram of the parts about `centre`, diagonal in the body's axes.
Vec3 UnitInertia(const std::vector<BodyPart>& parts, float totalVolume, Vec3 centre) {
  if (parts.empty()) return {0.1f, 0.1f, 0.1f};  // a solid ball of 0.5 m radius
  btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const BodyPart& part : parts) {
    // Volumes of 1 and 3 give shares of 0.25 and 0.75. If no part has a volume, all weigh the
    // same, which also avoids a division by zero.
    const float share = totalVolume > 0 ? part.Volume / totalVolume : 1.0f / static_cast<float>(parts.size());
    btVector3 own;
    part.Shape->calculateLocalInertia(share, own);
    const btMatrix3x3 basis(ToBullet(part.Rotation));
    btMatrix3x3 diagonal(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
    // Turns the part's inertia from its own axes into the body's.
    btMatrix3x3 rotated = basis * diagonal * basis.transpose();
    const btVector3 d = ToBullet(part.Position - centre);
    // The parallel axis theorem: a part away from the centre resists turning more. For d = (2, 0,
    // 0) and a share of 0.5 this adds 0, 2 and 2 to the x, y and z entries.
    const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                            d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                            d.dot(d) - d.z() * d.z());
    for (int r = 0; r < 3; ++r) sum[r] += rotated[r] + shift[r] * share;
  }
  // Keeps every axis above zero, so that the inertia can be inverted. Only the diagonal is
  // returned; the entries off it are dropped.
  constexpr float kFloor = 1e-6f;
  return {std::max(kFloor, sum[0][0]), std::max(kFloor, sum[1][1]), std::max(kFloor, sum[2][2])};
}
}  // namespace

void PhysicsWorld::RebuildBody(RigidBody& body) {
  body.m_Dirty = false;
  // Starts from an empty shape, so parts that have left the body cannot linger in it.
  ClearCompound(body);
  const Node& node = body.GetNode();
  const Vec3 nodePosition = node.Position();
  const Quat nodeRotation = node.Rotation();
  const Quat inverse = nodeRotation.Inverse();

  std::vector<BodyPart> parts;
  float totalVolume = 0;
  std::uint32_t layerBits = 0;
  for (Collider* c : body.m_Solids) {
    Vec3 position;
    Quat rotation;
    c->ShapeWorldPose(position, rotation);
    const float volume = std::max(0.0f, c->Volume(c->m_ShapeScale));
    parts.push_back({c, c->m_Shape.get(), inverse * (position - nodePosition), (inverse * rotation).Normalized(), volume});
    totalVolume += volume;
    layerBits |= Layers::Bit(c->Object().Layer());
  }
  // A body without solids still needs a layer for the pair filter and takes its own object's.
  if (parts.empty()) layerBits = Layers::Bit(body.Object().Layer());

  // The centre is the volume-weighted mean: a part of volume 1 at x = 0 and one of volume 3 at x =
  // 4 give x = 3. A centre that was set explicitly is left alone.
  if (!body.m_CenterOfMassGiven) {
    Vec3 centre;
    for (const BodyPart& part : parts)
      centre += part.Position * (totalVolume > 0 ? part.Volume / totalVolume : 1.0f / static_cast<float>(parts.size()));
    body.m_CenterOfMass = centre;
  }
  const Vec3 centre = body.m_CenterOfMass;

  // A lone collider centred on the centre of mass is simulated without a compound around it:
  // the common case (a ball, a crate), and much cheaper for the physics engine's contacts.
  const bool direct = parts.size() == 1 && NearlySame(parts[0].Position - centre, {}, 1e-6f) &&
                      NearlySame(parts[0].Rotation, Quat::Identity(), 1e-7f);
  for (const BodyPart& part : parts) {
    Collider& c = *part.Part;
    // The index is the position in both m_Children and the compound, as both are filled in this
    // loop. ColliderOf and UpdateChildPose depend on the two matching.
    c.m_ChildIndex = static_cast<int>(body.m_Children.size());
    if (!direct) body.m_Compound->addChildShape(ToBullet(part.Position - centre, part.Rotation), c.m_Shape.get());
    body.m_Children.push_back(&c);
    c.m_InSimulation = true;
    const Node& childNode = c.GetNode();
    c.m_SyncedPosition = inverse * (childNode.Position() - nodePosition);
    c.m_SyncedRotation = inverse * childNode.Rotation();
  }
  UseShape(body, direct ? parts[0].Shape : body.m_Compound.get());
  // Inertia is taken about the centre of mass, so that has to be settled first.
  body.m_UnitInertia = UnitInertia(parts, totalVolume, centre);
  body.ApplyMassProperties();

  btRigidBody& simulated = *body.m_Body;
  // Bullet's body origin is the centre of mass. With the node at height 0 and the centre 1 m above
  // it, the simulated body sits at height 1.
  simulated.setCenterOfMassTransform(ToBullet(nodePosition + nodeRotation * centre, nodeRotation));
  body.m_SyncedPosition = nodePosition;
  body.m_SyncedRotation = nodeRotation;

  // A kinematic body lacks the Dynamic flag, so the pair filter treats it like static geometry.
  const int flags = ObjectFlags::OfBody | (body.m_IsKinematic ? 0 : ObjectFlags::Dynamic);
  // Has to be worked out before TagObject overwrites the old tags.
  const bool filterChanged = LayerBitsOf(simulated) != layerBits || FlagsOf(simulated) != flags;
  TagObject(simulated, ObjectKind::Body, &body, layerBits, flags);
  btDiscreteDynamicsWorld& simulation = m_Impl->Simulation;
  // Pairs are filtered when an object enters the broadphase, so changed layers or flags take
  // effect by removing the body and adding it again.
  if (body.m_InWorld && filterChanged) {
    simulation.removeRigidBody(&simulated);
    body.m_InWorld = false;
  }
  if (!body.m_InWorld) {
    simulation.addRigidBody(&simulated, -1, -1);
    body.m_InWorld = true;
    body.ApplyGravity();
  } else {
    simulation.updateSingleAabb(&simulated);
  }
}

void PhysicsWorld::Teleport(RigidBody& body) {
  // While stepping, the pose belongs to the simulation. A body not yet in the world gets its pose
  // from RebuildBody.
  if (m_Impl->Stepping || !body.m_InWorld) return;
  const Node& node = body.GetNode();
  const Vec3 position = node.Position();
  const Quat rotation = node.Rotation();
  body.m_Body->setCenterOfMassTransform(ToBullet(position + rotation * body.m_CenterOfMass, rotation));
  body.m_SyncedPosition = position;
  body.m_SyncedRotation = rotation;
  // A sleeping body would otherwise hang at its new place without falling.
  body.Activate();
  m_Impl->Simulation.updateSingleAabb(body.m_Body.get());
}

void PhysicsWorld::PushBodyPoses() {
  for (RigidBody* b : m_Impl->Bodies) {
    if (!b->m_InWorld) continue;
    btRigidBody& simulated = *b->m_Body;
    if (b->m_HasMoveTarget) {
      const btTransform target = ToBullet(b->m_MovePosition + b->m_MoveRotation * b->m_CenterOfMass, b->m_MoveRotation);
      // The target stays set until WriteBodyPoses, so several syncs before one step simply repeat
      // this.
      if (b->m_IsKinematic) {
        simulated.setWorldTransform(target);  // swept during the step; the node follows after it
      } else {
        // A dynamic body jumps to its target at once: the node is moved first, because Teleport
        // reads the pose from it.
        b->m_HasMoveTarget = false;
        b->GetNode().SetPositionAndRotation(b->m_MovePosition, b->m_MoveRotation);
        Teleport(*b);
      }
      continue;
    }
    const Node& node = b->GetNode();
    const Vec3 position = node.Position();
    const Quat rotation = node.Rotation();
    // WriteBodyPoses records what it wrote, so a difference here means that something else moved
    // the node.
    if (SamePose(position, rotation, b->m_SyncedPosition, b->m_SyncedRotation)) continue;
    if (b->m_IsKinematic) {
      // The interpolation transform is left at the old pose. Bullet derives a kinematic body's
      // velocity from the difference, and with it how the body pushes what it touches.
      simulated.setWorldTransform(ToBullet(position + rotation * b->m_CenterOfMass, rotation));
      m_Impl->Simulation.updateSingleAabb(&simulated);
      b->m_SyncedPosition = position;
      b->m_SyncedRotation = rotation;
    } else {
      Teleport(*b);
    }
  }
}

void PhysicsWorld::WriteBodyPoses() {
  std::vector<RigidBody*>& order = m_Impl->WriteOrder;
  order.clear();
  for (RigidBody* b : m_Impl->Bodies) {
    if (!b->m_InWorld) continue;
    if (b->m_IsKinematic) {
      // Without a target a kinematic body follows its node, so there is nothing to write back.
      if (!b->m_HasMoveTarget) continue;
      b->m_HasMoveTarget = false;
      Node& node = b->GetNode();
      node.SetPositionAndRotation(b->m_MovePosition, b->m_MoveRotation);
      b->m_SyncedPosition = node.Position();
      b->m_SyncedRotation = node.Rotation();
      continue;
    }
    // A body that fell asleep during this step may still have moved in it, so it is skipped only
    // if it was asleep before the step as well.
    if (!b->m_WasActive && !b->m_Body->isActive()) continue;
    b->m_Depth = HierarchyDepth(b->Object());
    order.push_back(b);
  }
  // Parents first, so a child body's world pose is not moved again by its parent's.
  auto byDepth = [](const RigidBody* a, const RigidBody* b) { return a->m_Depth < b->m_Depth; };
  // The bodies are often in order already, and the check is cheaper than sorting again.
  if (!std::is_sorted(order.begin(), order.end(), byDepth)) std::stable_sort(order.begin(), order.end(), byDepth);
  for (RigidBody* b : order) {
    btRigidBody& simulated = *b->m_Body;
    if (b->m_Constraints != RigidBodyConstraints::None) {
      // The solver turns a frozen axis's impulses into the others through the inertia tensor;
      // what leaks back onto frozen axes is dropped here, so it never adds up.
      simulated.setLinearVelocity(simulated.getLinearVelocity() * simulated.getLinearFactor());
      simulated.setAngularVelocity(simulated.getAngularVelocity() * simulated.getAngularFactor());
    }
    const btTransform& t = simulated.getWorldTransform();
    const Quat rotation = ToQuat(t.getRotation());
    Node& node = b->GetNode();
    // Undoes the centre of mass offset: with the centre 1 m above the node and the simulated body
    // at height 3, the node goes to height 2.
    node.SetPositionAndRotation(ToVec3(t.getOrigin()) - rotation * b->m_CenterOfMass, rotation);
    // Read back from the node rather than reused from above. SamePose compares exactly, so a
    // rounding difference in the node would look like a move at the next Sync.
    b->m_SyncedPosition = node.Position();
    b->m_SyncedRotation = node.Rotation();
  }
}

// ---- the step ----

void PhysicsWorld::FixedStep(float fixedDeltaSeconds) {
  Impl& impl = *m_Impl;
  // Must run before Stepping is set, since Sync does nothing while it is.
  Sync();
  for (RigidBody* b : impl.Bodies) {
    // Taken before the solver changes the velocities in the step.
    b->m_PreStepVelocity = ToVec3(b->m_Body->getLinearVelocity());
    b->m_WasActive = b->m_Body->isActive();
  }
  impl.Stepping = true;
  const auto start = std::chrono::steady_clock::now();
  // With zero substeps Bullet advances by exactly the given time in one step, without saving up
  // leftover time or interpolating.
  impl.Simulation.stepSimulation(fixedDeltaSeconds, 0, fixedDeltaSeconds);
  m_LastSimulationSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  impl.Stepping = false;
  // The nodes get their new poses before the pairs are handled, and with Stepping already cleared
  // a query made from then on can sync again.
  WriteBodyPoses();
  ++impl.Step;
  CollectPairs();
  DeliverPairs();
}

}  // namespace crash
