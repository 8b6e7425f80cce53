/*
 * Implements the object tree: activation, re-parenting, searches, component attachment and
 * messages. Parent and child links, the scene pointer and the scene's root list describe the same
 * tree, so SetParent and MarkPersistent change them together before any callback runs. Activation
 * changes first settle the flags of the whole subtree and then call the world for each changed
 * object. Callbacks may change the tree or the component list again, so loops that run them
 * recheck state or go by index.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace crash {

SceneObject::SceneObject(World& world, Scene& scene, ObjectId id, std::string name)
    : m_World(world), m_Scene(&scene), m_Id(id), m_Name(std::move(name)) {}

// Defined here, where Component is a complete type, as destroying the unique_ptr list requires.
SceneObject::~SceneObject() = default;

bool SceneObject::ComponentDestroyed(const Component& c) { return c.m_Destroyed; }

// Goes by m_EnableCalled, so a component whose OnEnable has not been reached yet is passed over by
// ForEachEnabled.
bool SceneObject::ComponentRunnable(const Component& c) {
  return c.m_EnableCalled && !c.m_Destroyed && !c.m_Object->m_DestroyRequested;
}

void SceneObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < Layers::kCount);
  m_Layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (SceneObject* child : m_Children) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  m_ActiveSelf = active;
  // Under an inactive parent only m_ActiveSelf changes: the hierarchy flag stays false and no
  // callback runs.
  PropagateActivation(m_Parent ? m_Parent->m_ActiveInHierarchy : true);
}

namespace {
// Collects, parent first, every object of the subtree whose active-in-hierarchy flag would
// change, and sets the flag, so that all callbacks see the final state.
void MarkActivation(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed,
                    bool (*isActive)(const SceneObject&), void (*set)(SceneObject&, bool)) {
  const bool now = parentActive && object.ActiveSelf();
  // An unchanged flag ends the walk, since the children's flags depend on this one. A child
  // switched off by itself thus keeps its subtree out of the list.
  if (now == isActive(object)) return;
  set(object, now);
  changed.push_back(&object);
  for (SceneObject* child : object.Children()) MarkActivation(*child, now, changed, isActive, set);
}
}  // namespace

void SceneObject::PropagateActivation(bool parentActive) {
  std::vector<SceneObject*> changed;
  // The lambdas supply the access to the private flag that the free function lacks.
  MarkActivation(
      *this, parentActive, changed, [](const SceneObject& o) { return o.m_ActiveInHierarchy; },
      [](SceneObject& o, bool v) { o.m_ActiveInHierarchy = v; });
  if (changed.empty()) return;
  const ObjectId selfId = m_Id;
  if (m_ActiveInHierarchy) {
    // Parents come before children. An object that an earlier callback switched off again is
    // skipped.
    for (SceneObject* o : changed)
      if (m_World.FindObject(selfId) && o->m_ActiveInHierarchy) m_World.OnActivated(*o);
  } else {
    // Children go before their parents here, and an object switched on again by an earlier
    // callback is skipped.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
      if (!(*it)->m_ActiveInHierarchy) m_World.OnDeactivated(**it);
  }
}

std::size_t SceneObject::ChildIndex() const {
  // Roots have no parent list, so their order is that of the scene's root list.
  const auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->Roots();
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = m_Parent; o; o = o->m_Parent)
    if (o == &ancestor) return true;
  return false;
}

namespace {
void SetSceneRecursively(SceneObject& object, Scene& scene, void (*set)(SceneObject&, Scene&)) {
  set(object, scene);
  for (SceneObject* child : object.Children()) SetSceneRecursively(*child, scene, set);
}
}  // namespace

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  // A cycle would keep the upward walks in Root, Path and IsDescendantOf from ending.
  assert(parent != this && (!parent || !parent->IsDescendantOf(*this)));
  if (parent == m_Parent) return;
  if (parent && &parent->m_World != &m_World) return;
  // Read before relinking: the node finds its parent through this object, so afterwards the old
  // world pose could no longer be derived.
  const Vec3 worldPosition = m_Node.Position();
  const Quat worldRotation = m_Node.Rotation();
  const Vec3 worldScale = m_Node.LossyScale();

  if (m_Parent) {
    std::erase(m_Parent->m_Children, this);
  } else {
    m_World.RemoveRoot(*this);
  }
  m_Parent = parent;
  if (parent) {
    parent->m_Children.push_back(this);
    // The whole subtree follows the new parent into its scene. An object that becomes a root stays
    // in the scene it was in.
    if (parent->m_Scene != m_Scene)
      SetSceneRecursively(*this, *parent->m_Scene, [](SceneObject& o, Scene& s) { o.m_Scene = &s; });
  } else {
    m_World.AddRoot(*this);
  }
  // Needed when the local pose is kept, as no setter runs then to invalidate the cached world
  // pose.
  m_Node.MarkWorldDirty();
  if (keepWorldPose) {
    if (parent) {
      const Vec3 ps = parent->GetNode().LossyScale();
      auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
      // Undoes the parent's scale per axis: world scale 6 under parent scale 2 gives local 3. An
      // axis scaled to almost zero cannot be divided by, so the world value is used as it is.
      m_Node.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    } else {
      m_Node.SetLocalScale(worldScale);
    }
    m_Node.SetPositionAndRotation(worldPosition, worldRotation);
  }
  // Runs once links, scene and pose are settled, so callbacks see the object in its new place.
  PropagateActivation(parent ? parent->m_ActiveInHierarchy : true);
  // Goes by index because a handler may add components, which can reallocate the list.
  for (std::size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->OnParentChanged();
}

void SceneObject::SetAsLastSibling() {
  auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
  std::erase(siblings, this);
  siblings.push_back(this);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  // Takes one name per round: "A/B" looks for A among the children, then B among A's. Only the
  // first live match of each step is followed, so a second child named A is not tried when the
  // first has no B.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* child : current->m_Children)
      if (child->m_Name == step && !child->m_DestroyRequested) { next = child; break; }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path takes no step and gives null, not this object.
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (SceneObject* child : m_Children) {
    if (child->m_Name == name && !child->m_DestroyRequested) return child;
    // A child's subtree is searched before its next sibling, so a deep match under the first child
    // wins over a direct second child.
    if (SceneObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

std::string SceneObject::Path() const {
  return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->m_Parent) o = o->m_Parent;
  return o;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, ComponentPhases phases) {
  Component* raw = component.get();
  // The owner is set before registration and Awake, so both can already reach the object.
  raw->m_Object = this;
  m_Components.push_back(std::move(component));
  m_World.RegisterComponent(*raw, phases);
  // On an inactive object the component is only stored and registered; neither Awake nor OnEnable
  // runs here.
  if (m_ActiveInHierarchy && !m_DestroyRequested) {
    raw->m_Awoken = true;
    raw->Awake();
    // Checked afresh because Awake may have disabled or destroyed the component, deactivated the
    // object, or already caused OnEnable to run.
    if (raw->m_Enabled && !raw->m_EnableCalled && m_ActiveInHierarchy && !raw->m_Destroyed) {
      // Set before the call, so the component already counts as runnable inside its own OnEnable.
      raw->m_EnableCalled = true;
      raw->OnEnable();
      m_World.m_PendingStart.push_back(raw);
    }
  }
  return raw;
}

bool SceneObject::SendMessage(const std::string& message, const std::string& argument) {
  bool answered = false;
  for (std::size_t i = 0; i < m_Components.size(); ++i) {
    Component& c = *m_Components[i];
    // Later components still get the message after one has answered. The reference stays valid if
    // a handler adds components, since the list holds pointers.
    if (!c.m_Destroyed && c.ReceiveMessage(message, argument)) answered = true;
  }
  return answered;
}

void SceneObject::MarkPersistent() {
  if (m_Parent) {
    Log::Warning("MarkPersistent on a child object moves it to the root first: " + Path());
    // Only roots are listed in a scene, so a child is detached first, keeping its world pose.
    SetParent(nullptr, true);
  }
  Scene& persistent = m_World.PersistentScene();
  if (m_Scene == &persistent) return;
  // Removal runs while m_Scene still names the old scene; adding runs once the whole subtree names
  // the persistent one.
  m_World.RemoveRoot(*this);
  SetSceneRecursively(*this, persistent, [](SceneObject& o, Scene& s) { o.m_Scene = &s; });
  m_World.AddRoot(*this);
}

}  // namespace crash
