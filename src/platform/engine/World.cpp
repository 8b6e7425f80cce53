/*
 * Runs the life of scene objects and their components, and steps them frame by frame together with
 * systems, coroutine routines and delayed calls. Callbacks may add, stop or destroy things in the
 * middle of a walk, so most removals are first recorded as flags or queue entries and carried out
 * once the walk is over. Frame moves the clocks first, because later passes compare deadlines with
 * them, and ends with FlushDestroys, so an object queued during a frame stays in memory until
 * then.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/Log.h"

namespace crash {

// One started routine. Entries sit behind unique_ptr, so a reference to one survives growth of
// m_Routines while its coroutine runs and starts others.
struct World::RoutineEntry {
  RoutineId Id = 0;
  ObjectId Owner = 0;
  Routine::Handle Handle;
  RoutineWaitKind Kind = RoutineWaitKind::None;
  // Game time for a ScaledSeconds wait, unscaled time for RealSeconds; the other kinds ignore it.
  double Deadline = 0;
  std::function<bool()> Condition;
  // Frame in which the current wait began. Kinds other than EndOfFrame need a later frame, so even
  // a wait of zero seconds lasts until the next one.
  std::int64_t ArmedFrame = 0;
  bool Dead = false;
  // True while the coroutine's code is on the stack, when destroying its handle would be undefined
  // behaviour.
  bool Running = false;
};

// A named call tied to its component by a raw pointer, so entries must be marked dead before that
// component is freed; both destroy paths do this through CancelAllInvokes.
struct World::DelayedCall {
  Component* Owner = nullptr;
  std::string Name;
  double At = 0;
  // Scaled seconds between runs; 0 means the call runs once.
  double Repeat = 0;
  std::function<void()> Call;
  bool Dead = false;
};

namespace {
World* s_Current = nullptr;
// Catching up further than this many fixed steps in one frame would only slow the game down more.
constexpr int kMaxFixedStepsPerFrame = 17;
}  // namespace

World::World() {
  // PersistentScene() returns the front of the list, so no scene may be placed before this one.
  m_Scenes.push_back(std::make_unique<Scene>("Persistent", -1));
  m_ActiveScene = m_Scenes.front().get();
  s_Current = this;
}

World::~World() {
  m_ShuttingDown = true;
  for (auto& scene : m_Scenes) {
    while (!scene->m_Roots.empty()) DestroyNow(*scene->m_Roots.back());
  }
  // An entry does not free its coroutine frame by itself, so the handles are destroyed by hand
  // before the list is cleared.
  for (auto& r : m_Routines)
    if (r->Handle) r->Handle.destroy();
  m_Routines.clear();
  // A world made later may have become current and must stay so.
  if (s_Current == this) s_Current = nullptr;
}

World& World::Current() {
  assert(s_Current && "no world exists");
  return *s_Current;
}

World* World::CurrentOrNull() { return s_Current; }

// ---- scenes ----

Scene& World::CreateScene(std::string name, int buildIndex) {
  m_Scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return *m_Scenes.back();
}

// Only queues the roots; FlushDestroys drops the scene once its root list is empty. Until then
// m_Unloading hides it from FindScene and Scenes, so a new scene of the same name can already be
// found. The persistent scene is refused, as it is the fallback for the active one.
void World::UnloadScene(Scene& scene) {
  if (&scene == &PersistentScene() || scene.m_Unloading) return;
  scene.m_Unloading = true;
  for (SceneObject* root : std::vector<SceneObject*>(scene.m_Roots)) Destroy(*root);
  if (m_ActiveScene == &scene) m_ActiveScene = &PersistentScene();
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : m_Scenes)
    if (s->Name() == name && !s->m_Unloading) return s.get();
  return nullptr;
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : m_Scenes)
    if (!s->m_Unloading) out.push_back(s.get());
  return out;
}

void World::AddRoot(SceneObject& object) { object.m_Scene->m_Roots.push_back(&object); }
void World::RemoveRoot(SceneObject& object) { std::erase(object.m_Scene->m_Roots, &object); }

// ---- objects ----

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  Scene& scene = parent ? parent->GetScene() : *m_ActiveScene;
  SceneObject& object = CreateObjectInScene(std::move(name), scene);
  if (parent) object.SetParent(parent, false);
  return object;
}

SceneObject& World::CreateObjectInScene(std::string name, Scene& scene) {
  // Ids must rise with the position in m_Objects, because FindObject and DestroyNow use binary
  // search on them.
  const ObjectId id = m_NextObjectId++;
  m_Objects.push_back(std::make_unique<SceneObject>(*this, scene, id, std::move(name)));
  SceneObject& object = *m_Objects.back();
  AddRoot(object);
  object.m_ActiveInHierarchy = true;
  return object;
}

SceneObject* World::FindObject(ObjectId id) const {
  // Objects are kept in creation order, so ids are sorted.
  auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), id,
                             [](const std::unique_ptr<SceneObject>& o, ObjectId v) { return o->Id() < v; });
  return it != m_Objects.end() && (*it)->Id() == id ? it->get() : nullptr;
}

void World::Destroy(SceneObject& object, float delaySeconds) {
  if (object.m_DestroyRequested) return;
  if (delaySeconds > 0) {
    // Kept by id, since the object may be gone before the time comes, and not flagged yet, so an
    // earlier Destroy still works. At game time 12 a delay of 3 gives 15; while scaled time stands
    // still, that moment does not come nearer.
    m_DelayedDestroys.push_back({object.Id(), m_Time.GameTime() + delaySeconds});
    return;
  }
  // The whole subtree is flagged at once, so searches skip it and later requests for its members
  // return early. Only the top object is queued, as DestroyNow takes the children with it.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->m_DestroyRequested = true;
    for (SceneObject* c : o->m_Children) stack.push_back(c);
  }
  m_DestroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.m_Destroyed) return;
  component.m_Destroyed = true;
  m_ComponentDestroyQueue.push_back(&component);
}

void World::RegisterComponent(Component& component, ComponentPhases phases) {
  component.m_Phases = phases;
  if (phases & kFixedUpdatePhase) m_FixedUpdaters.push_back(&component);
  if (phases & kUpdatePhase) m_Updaters.push_back(&component);
  if (phases & kLateUpdatePhase) m_LateUpdaters.push_back(&component);
  // typeid of a polymorphic reference gives the dynamic type, so the component must be fully
  // constructed by now, or it would be listed under a base type.
  m_ByExactType[std::type_index(typeid(component))].push_back(&component);
}

// Must run while the component is alive: typeid reads its dynamic type, and m_Phases tells which
// lists hold it.
void World::UnregisterComponent(Component& component) {
  if (component.m_Phases & kFixedUpdatePhase) std::erase(m_FixedUpdaters, &component);
  if (component.m_Phases & kUpdatePhase) std::erase(m_Updaters, &component);
  if (component.m_Phases & kLateUpdatePhase) std::erase(m_LateUpdaters, &component);
  std::erase(m_ByExactType[std::type_index(typeid(component))], &component);
  std::erase(m_PendingStart, &component);
}

void World::OnActivated(SceneObject& object) {
  if (object.m_DestroyRequested) return;
  // Goes by index and tests the flags again after each callback, because Awake or OnEnable may add
  // components, deactivate the object or request a destroy.
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& c = *object.m_Components[i];
    if (!object.m_ActiveInHierarchy) return;
    if (c.m_Destroyed) continue;
    if (!c.m_Awoken) {
      c.m_Awoken = true;
      c.Awake();
    }
    if (c.m_Enabled && !c.m_EnableCalled && object.m_ActiveInHierarchy && !c.m_Destroyed) {
      c.m_EnableCalled = true;
      c.OnEnable();
      if (!c.m_Started) m_PendingStart.push_back(&c);
    }
  }
}

void World::OnDeactivated(SceneObject& object) {
  StopAllRoutines(object);
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& c = *object.m_Components[i];
    if (c.m_EnableCalled) {
      // Cleared before the call, so a nested deactivation does not send OnDisable twice.
      c.m_EnableCalled = false;
      c.OnDisable();
    }
  }
}

void World::DestroyNow(SceneObject& object) {
  // Children go first, so a parent's OnDestroy still finds nothing half-gone below it.
  while (!object.m_Children.empty()) DestroyNow(*object.m_Children.back());
  if (object.m_ActiveInHierarchy) {
    object.m_ActiveInHierarchy = false;
    OnDeactivated(object);
  }
  // Also covers an object that was already inactive, for which the branch above did not run.
  StopAllRoutines(object);
  for (auto& c : object.m_Components) {
    // Set before OnDestroy so that Invoke refuses new calls from it; otherwise an entry would keep
    // a pointer to a freed component.
    c->m_Destroyed = true;
    CancelAllInvokes(*c);
    if (c->m_Awoken) c->OnDestroy();
  }
  while (!object.m_Children.empty()) DestroyNow(*object.m_Children.back());  // made in OnDestroy
  if (object.m_Parent) {
    std::erase(object.m_Parent->m_Children, &object);
  } else {
    RemoveRoot(object);
  }
  object.m_Parent = nullptr;
  for (auto& c : object.m_Components) UnregisterComponent(*c);
  auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), object.Id(),
                             [](const std::unique_ptr<SceneObject>& o, ObjectId v) { return o->Id() < v; });
  // Erasing the unique_ptr frees the object, so `object` must not be used after this.
  if (it != m_Objects.end() && it->get() == &object) m_Objects.erase(it);
}

void World::DestroyComponentNow(Component& component) {
  SceneObject& object = *component.m_Object;
  if (component.m_EnableCalled) {
    component.m_EnableCalled = false;
    component.OnDisable();
  }
  CancelAllInvokes(component);
  if (component.m_Awoken) component.OnDestroy();
  UnregisterComponent(component);
  std::erase_if(object.m_Components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::FlushDestroys() {
  const double now = m_Time.GameTime();
  // Destroy without a delay adds nothing to this list, so the loop's iterators stay valid. A
  // handled entry gets id 0, which no object has because ids start at 1, and is erased below.
  for (auto& d : m_DelayedDestroys) {
    if (d.At > now) continue;
    if (SceneObject* o = FindObject(d.Object)) Destroy(*o);
    d.Object = 0;
  }
  std::erase_if(m_DelayedDestroys, [](const DelayedDestroy& d) { return d.Object == 0; });

  // Destroy callbacks may destroy more; keep going until nothing is queued.
  while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
    std::vector<Component*> components;
    components.swap(m_ComponentDestroyQueue);
    // Components go before this round's objects, whose removal would free them and leave these
    // pointers dangling. Those on an object that is itself due to go are left to DestroyNow.
    for (Component* c : components)
      if (!c->m_Object->m_DestroyRequested) DestroyComponentNow(*c);
    std::vector<SceneObject*> objects;
    objects.swap(m_DestroyQueue);
    // Ids are taken before anything is freed: if destroying one object takes another of the batch
    // with it, FindObject returns null for that one.
    std::vector<ObjectId> ids;
    for (SceneObject* o : objects) ids.push_back(o->Id());
    for (ObjectId id : ids)
      if (SceneObject* o = FindObject(id)) DestroyNow(*o);
  }
  std::erase_if(m_Scenes, [](const std::unique_ptr<Scene>& s) { return s->m_Unloading && s->m_Roots.empty(); });
}

// ---- searches ----

namespace {
// Depth first, parent before children. An inactive or doomed object ends the search of its whole
// subtree.
SceneObject* FindActiveByName(SceneObject& object, std::string_view name) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return nullptr;
  if (object.Name() == name) return &object;
  for (SceneObject* child : object.Children())
    if (SceneObject* found = FindActiveByName(*child, name)) return found;
  return nullptr;
}

template <class Fn> void VisitActive(SceneObject& object, Fn&& fn) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
  fn(object);
  for (SceneObject* child : object.Children()) VisitActive(*child, fn);
}
}  // namespace

SceneObject* World::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  for (Scene* scene : Scenes()) {
    for (SceneObject* root : scene->Roots()) {
      if (slash == std::string_view::npos) {
        if (SceneObject* found = FindActiveByName(*root, nameOrPath)) return found;
        continue;
      }
      // The first segment must match a root and the rest goes to FindChild: "A/B/C" looks for
      // "B/C" below each root named "A" until an active match turns up.
      if (root->Name() != nameOrPath.substr(0, slash)) continue;
      SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
      if (found && found->ActiveInHierarchy()) return found;
    }
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (Scene* scene : Scenes())
    for (SceneObject* root : scene->Roots())
      VisitActive(*root, [&](SceneObject& o) {
        if (o.Tag() == tag) out.push_back(&o);
      });
  return out;
}

std::vector<SceneObject*> World::FindAllWithNamePrefix(SceneObject& root, std::string_view prefix) {
  std::vector<SceneObject*> out;
  // The queue gives breadth-first order: a root A with children B and C, and D below B, is visited
  // as A, B, C, D.
  std::deque<SceneObject*> queue{&root};
  while (!queue.empty()) {
    SceneObject* o = queue.front();
    queue.pop_front();
    if (o->Name().starts_with(prefix)) out.push_back(o);
    for (SceneObject* child : o->Children()) queue.push_back(child);
  }
  return out;
}

// ---- systems ----

// Systems added or removed while a phase walks the list take effect after that walk, so no
// system runs twice or is called after it asked to leave.
void World::AddSystem(FrameSystem& system, int order) {
  // Drops an earlier registration, so adding a system again changes its order and does not make it
  // run twice.
  RemoveSystem(system);
  m_PendingSystems.push_back({&system, order});
  if (m_SystemWalks == 0) ApplySystemChanges();
}

void World::RemoveSystem(FrameSystem& system) {
  // Blanked and not erased, so the indices of a running ForEachSystem still hold.
  for (SystemEntry& e : m_Systems)
    if (e.System == &system) e.System = nullptr;
  std::erase_if(m_PendingSystems, [&](const SystemEntry& e) { return e.System == &system; });
  if (m_SystemWalks == 0) ApplySystemChanges();
}

void World::ApplySystemChanges() {
  std::erase_if(m_Systems, [](const SystemEntry& e) { return e.System == nullptr; });
  if (m_PendingSystems.empty()) return;
  m_Systems.insert(m_Systems.end(), m_PendingSystems.begin(), m_PendingSystems.end());
  m_PendingSystems.clear();
  // The stable sort keeps systems of equal order in the sequence they were added.
  std::stable_sort(m_Systems.begin(), m_Systems.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.Order < b.Order; });
}

template <class Fn> void World::ForEachSystem(Fn&& fn) {
  // Counts nested walks; pending changes wait until the outermost one ends.
  ++m_SystemWalks;
  for (std::size_t i = 0; i < m_Systems.size(); ++i)
    if (FrameSystem* s = m_Systems[i].System) fn(*s);
  if (--m_SystemWalks == 0) ApplySystemChanges();
}

// ---- frame loop ----

template <class Fn> void World::ForEachRunnable(const std::vector<Component*>& phase, Fn&& fn) {
  // Components added during the walk join next frame; removals wait for FlushDestroys.
  const std::size_t count = phase.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = phase[i];
    if (c->m_Started && SceneObject::ComponentRunnable(*c)) fn(*c);
  }
}

// Runs before each fixed step and before Update, so Start comes ahead of a component's first
// update. The index loop also picks up components that a Start activates. A component not runnable
// now is dropped from the list, and OnActivated queues it again later; m_Started guards against
// duplicates.
void World::RunStarts() {
  for (std::size_t i = 0; i < m_PendingStart.size(); ++i) {
    Component* c = m_PendingStart[i];
    if (c->m_Started || !SceneObject::ComponentRunnable(*c)) continue;
    c->m_Started = true;
    c->Start();
  }
  m_PendingStart.clear();
}

void World::RunFixedSteps() {
  // Clamped again because a scale above 1 can lift the scaled delta past the maximum: a 1/3 s
  // frame at scale 3 gives 1 s, of which 1/3 s is simulated.
  m_Time.m_FixedAccumulator += std::min(m_Time.m_DeltaTime, Time::kMaximumDeltaTime);
  int steps = 0;
  // The small slack keeps a 0.02 s frame from missing its step to rounding.
  while (m_Time.m_FixedAccumulator >= Time::kFixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    m_Time.m_FixedAccumulator -= Time::kFixedDeltaTime;
    ++steps;
    // Makes DeltaTime() return the fixed step length to the Starts, FixedUpdates and systems
    // called below.
    m_Time.m_InFixedStep = true;
    RunStarts();
    ForEachRunnable(m_FixedUpdaters, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([](FrameSystem& s) { s.FixedStep(Time::kFixedDeltaTime); });
    m_Time.m_FixedTime += Time::kFixedDeltaTime;
    m_Time.m_InFixedStep = false;
  }
  // At the cap the remainder is discarded, so a backlog does not carry over: 0.013 s left over
  // plus 0.333 s makes 17 steps, and the last 0.006 s is lost.
  if (steps == kMaxFixedStepsPerFrame) m_Time.m_FixedAccumulator = 0;
}

void World::Frame(float realDeltaSeconds, const std::function<void()>& render) {
  const float unscaled = std::max(0.0f, realDeltaSeconds);
  m_Time.m_FrameCount++;
  m_Time.m_UnscaledDeltaTime = unscaled;
  // The clamp comes before the scale: 0.5 s at scale 0.2 becomes 1/3 * 0.2, about 0.067 s, enough
  // for three fixed steps from an empty accumulator. Unscaled time still advances by the full 0.5
  // s.
  m_Time.m_DeltaTime = m_Time.m_Held ? 0.0f : std::min(unscaled, Time::kMaximumDeltaTime) * m_Time.m_TimeScale;
  m_Time.m_UnscaledTime += unscaled;
  m_Time.m_GameTime += static_cast<double>(m_Time.m_DeltaTime);
  m_Input.UpdateAxes(unscaled);

  RunFixedSteps();

  RunStarts();
  ForEachSystem([&](FrameSystem& s) { s.EarlyUpdate(m_Time.m_DeltaTime, unscaled); });
  ForEachRunnable(m_Updaters, [](Component& c) { c.Update(); });

  RunRoutines(false);
  RunDelayedCalls();
  ForEachSystem([&](FrameSystem& s) { s.AfterRoutines(m_Time.m_DeltaTime); });

  ForEachRunnable(m_LateUpdaters, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([](FrameSystem& s) { s.BeforeRender(); });

  if (render) render();

  RunRoutines(true);
  FlushDestroys();
}

// ---- timed routines ----

RoutineId World::StartRoutine(SceneObject& owner, Routine routine) {
  if (!owner.ActiveInHierarchy() || owner.IsDestroyRequested()) {
    Log::Warning("timed routine not started: object is inactive: " + owner.Path());
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->Id = m_NextRoutineId++;
  entry->Owner = owner.Id();
  entry->Handle = routine.Release();
  RoutineEntry& ref = *entry;
  m_Routines.push_back(std::move(entry));
  const RoutineId id = ref.Id;
  ResumeRoutine(ref);
  return id;
}

bool World::ResumeRoutine(RoutineEntry& entry) {
  entry.Running = true;
  entry.Handle.resume();
  entry.Running = false;
  if (entry.Handle.done()) {
    // Only marked here; RunRoutines destroys the handle after its walk.
    entry.Dead = true;
    return false;
  }
  ArmRoutine(entry);
  return true;
}

// Turns the wait the coroutine left in its promise into a deadline or condition. A 0.5 s scaled
// wait begun at game time 10 is due at 10.5. The promise is then reset, so nothing of this wait
// leaks into the next.
void World::ArmRoutine(RoutineEntry& entry) {
  RoutineWait& wait = entry.Handle.promise().Wait;
  entry.Kind = wait.Kind;
  entry.ArmedFrame = m_Time.FrameCount();
  entry.Condition = std::move(wait.Condition);
  if (wait.Kind == RoutineWaitKind::ScaledSeconds) entry.Deadline = m_Time.GameTime() + wait.Seconds;
  if (wait.Kind == RoutineWaitKind::RealSeconds) entry.Deadline = m_Time.UnscaledTime() + wait.Seconds;
  wait = {};
}

void World::RunRoutines(bool endOfFrame) {
  // Routines started during this pass lie beyond the count and are first looked at in a later
  // pass.
  const std::size_t count = m_Routines.size();
  const std::int64_t frame = m_Time.FrameCount();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *m_Routines[i];
    if (e.Dead) continue;
    bool ready = false;
    switch (e.Kind) {
      // Needs no later frame, so a wait begun in Update ends in the same frame; one begun again in
      // this pass waits for the next frame, as each entry is visited once.
      case RoutineWaitKind::EndOfFrame: ready = endOfFrame; break;
      case RoutineWaitKind::None:
      case RoutineWaitKind::NextFrame: ready = !endOfFrame && frame > e.ArmedFrame; break;
      case RoutineWaitKind::ScaledSeconds: ready = !endOfFrame && frame > e.ArmedFrame && m_Time.GameTime() >= e.Deadline - 1e-9; break;
      case RoutineWaitKind::RealSeconds: ready = !endOfFrame && frame > e.ArmedFrame && m_Time.UnscaledTime() >= e.Deadline - 1e-9; break;
      // The condition is polled once a frame; a wait with an empty condition lasts until the
      // routine is stopped.
      case RoutineWaitKind::Until: ready = !endOfFrame && frame > e.ArmedFrame && e.Condition && e.Condition(); break;
    }
    if (ready) ResumeRoutine(e);
  }
  std::erase_if(m_Routines, [](const std::unique_ptr<RoutineEntry>& e) {
    // A routine stopped from within its own code stays listed until it has suspended.
    if (!e->Dead || e->Running) return false;
    if (e->Handle) e->Handle.destroy();
    return true;
  });
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : m_Routines)
    if (e->Id == id) e->Dead = true;
}

// Marks only; the coroutine frames live on until the next RunRoutines, so this may be called from
// inside a routine.
void World::StopAllRoutines(SceneObject& owner) {
  for (auto& e : m_Routines)
    if (e->Owner == owner.Id()) e->Dead = true;
}

bool World::IsRoutineRunning(RoutineId id) const {
  return std::any_of(m_Routines.begin(), m_Routines.end(), [&](const auto& e) { return e->Id == id && !e->Dead; });
}

std::size_t World::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(m_Routines.begin(), m_Routines.end(), [](const auto& e) { return !e->Dead; }));
}

// ---- delayed calls ----

void World::Invoke(Component& owner, const std::string& name, float delaySeconds, float repeatSeconds,
                   std::function<void()> call) {
  // OnDestroy runs after the owner's calls are cancelled, so a call added there would outlive the
  // owner.
  if (owner.m_Destroyed) return;
  auto d = std::make_unique<DelayedCall>();
  d->Owner = &owner;
  d->Name = name;
  d->At = m_Time.GameTime() + std::max(0.0f, delaySeconds);
  d->Repeat = std::max(0.0f, repeatSeconds);
  d->Call = std::move(call);
  m_DelayedCalls.push_back(std::move(d));
}

void World::CancelInvoke(Component& owner, const std::string& name) {
  for (auto& d : m_DelayedCalls)
    if (d->Owner == &owner && d->Name == name) d->Dead = true;
}

void World::CancelAllInvokes(Component& owner) {
  for (auto& d : m_DelayedCalls)
    if (d->Owner == &owner) d->Dead = true;
}

bool World::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(m_DelayedCalls.begin(), m_DelayedCalls.end(),
                     [&](const auto& d) { return d->Owner == &owner && d->Name == name && !d->Dead; });
}

void World::RunDelayedCalls() {
  const std::size_t count = m_DelayedCalls.size();
  const double now = m_Time.GameTime();
  for (std::size_t i = 0; i < count; ++i) {
    DelayedCall& d = *m_DelayedCalls[i];
    if (d.Dead || now < d.At - 1e-9) continue;
    if (d.Repeat > 0) {
      // Advances from the planned time, not from now, so the rhythm does not drift. A 0.1 s repeat
      // due at 1.0 that runs at 1.35 is next due at 1.1, and catches up by one call per frame.
      d.At += d.Repeat;
    } else {
      // Marked before the call, so IsInvoking is already false inside it and the call can queue
      // itself again under the same name.
      d.Dead = true;
    }
    auto call = d.Call;  // the call may add delayed calls, which may move the storage
    call();
  }
  std::erase_if(m_DelayedCalls, [](const std::unique_ptr<DelayedCall>& d) { return d->Dead; });
}

}  // namespace crash
