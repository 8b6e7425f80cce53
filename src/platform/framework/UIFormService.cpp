/*
 * Opens, closes and reuses forms held in groups. OpenUIForm only queues a request; the next Update
 * completes the queue by priority, with a pooled instance or one built from its layout, and fires
 * success or failure on the bus. Closing happens at once: the form leaves its group, gets its
 * callbacks and joins the pool, which destroys its oldest entries beyond the capacity. Callbacks
 * may call back into the service, so the loops over requests and open forms go by serial id and
 * look each one up again.
 */
#include "platform/framework/UIFormService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/TextJoin.h"
#include "platform/engine/World.h"
#include "platform/framework/ClassName.h"
#include "platform/framework/CloseUIFormCompleteEventArgs.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/OpenUIFormFailureEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/SceneFileLoader.h"

namespace crash {
// m_RootId is read from m_Root, so m_Root must be declared first in the class. The id lets
// Shutdown ask the world for the root rather than use a pointer that may no longer be valid.
UIFormService::UIFormService(World& world, SceneFileLoader& loader, EventBus& bus, SceneObject& parent)
    : m_World(world), m_Loader(loader), m_Bus(bus), m_Root(&world.CreateObject("UI Form Instances", &parent)),
      m_RootId(m_Root->Id()) {}

// ---- groups ----

bool UIFormService::AddUIGroup(std::string name, int depth) {
  if (name.empty() || HasUIGroup(name)) {
    Log::Error("UI group " + Quoted(name) + (name.empty() ? ": the name is empty" : " exists already"));
    return false;
  }
  SceneObject& object = m_World.CreateObject("UI Group - " + name, m_Root);
  std::unique_ptr<UIGroupHelper> helper = m_HelperFactory ? m_HelperFactory() : std::make_unique<UIGroupHelper>();
  // The move gives up the helper's unique_ptr, so from here on the group works with the pointer
  // that AttachComponent returns.
  UIGroupHelper* attached = static_cast<UIGroupHelper*>(object.AttachComponent(std::move(helper)));
  attached->SetDepth(depth);
  m_Groups.push_back(std::unique_ptr<UIGroup>(new UIGroup(std::move(name), depth, object, attached)));
  return true;
}

UIGroup* UIFormService::GetUIGroup(std::string_view name) const {
  for (const auto& group : m_Groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

std::vector<UIGroup*> UIFormService::GetAllUIGroups() const {
  std::vector<UIGroup*> groups;
  for (const auto& group : m_Groups) groups.push_back(group.get());
  return groups;
}

// ---- opening ----

int UIFormService::OpenUIForm(std::string_view assetName, std::string_view groupName, int priority,
                              bool pauseCoveredUIForm, FormContext context) {
  std::string problem;
  UIGroup* group = GetUIGroup(groupName);
  // A request refused here returns 0 and is only logged. Problems with the layout itself show up
  // later, in Complete, and are reported by the failure event.
  if (m_ShutDown || m_ShuttingDown) {
    problem = "the form service has shut down";
  } else if (assetName.empty()) {
    problem = "the asset name is empty";
  } else if (!group) {
    problem = "UI group " + Quoted(groupName) + " does not exist";
  }
  if (!problem.empty()) {
    Log::Error("cannot open form " + Quoted(assetName) + ": " + problem);
    return 0;
  }
  Request request;
  request.SerialId = ++m_LastSerialId;
  request.AssetName = std::string(assetName);
  request.Group = group;
  request.Priority = priority;
  request.PauseCoveredUIForm = pauseCoveredUIForm;
  request.Context = context;
  // m_Clock sums the real seconds passed to Update, so the Duration reported later is measured in
  // whole updates: a request completed by the next Update, with 0.016 s elapsed, reports 0.016.
  request.AskedAt = m_Clock;
  m_Loading.push_back(std::move(request));
  return m_LastSerialId;
}

bool UIFormService::IsLoadingUIForm(int serialId) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [wanted = serialId](const Request& r) { return r.SerialId == wanted; });
}

bool UIFormService::IsLoadingUIForm(std::string_view assetName) const {
  return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Request& r) { return r.AssetName == assetName; });
}

std::vector<int> UIFormService::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> ids;
  for (const Request& request : m_Loading) ids.push_back(request.SerialId);
  return ids;
}

void UIFormService::CompleteRequests() {
  // Serial ids of the requests asked so far, highest priority first; a request dropped by an
  // earlier completion's callbacks is no longer found, one asked by them waits for next time.
  std::vector<std::pair<int, int>> order;
  for (const Request& request : m_Loading) order.emplace_back(request.Priority, request.SerialId);
  // The sort must be stable to keep equal priorities in the order asked: (0, 7), (5, 8), (5, 9) as
  // priority and id run as 8, 9, 7.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [priority, serialId] : order) {
    const auto found = std::find_if(m_Loading.begin(), m_Loading.end(), [wanted = serialId](const Request& r) { return r.SerialId == wanted; });
    if (found == m_Loading.end()) continue;
    // Moved out and erased before completion, because callbacks may add to or clear m_Loading,
    // which would invalidate a reference into it.
    const Request request = std::move(*found);
    m_Loading.erase(found);
    Complete(request);
  }
}

void UIFormService::Complete(const Request& request) {
  UIFormLogic* form = TakePooled(request.AssetName);
  if (form) {
    // A pooled form may have been open in another group before, so it is moved under this one; a
    // new instance is built there already.
    form->Object().SetParent(&request.Group->Object(), false);
  } else {
    std::string problem;
    form = Instantiate(request, problem);
    if (!form) return FireFailure(request, problem);
  }
  // Set before any callback runs, so OnInit and OnOpen can read the new id and group. A pooled
  // form may still carry the flags and depth of its last open, hence the resets.
  form->m_SerialId = request.SerialId;
  form->m_AssetName = request.AssetName;
  form->m_Group = request.Group;
  form->m_PauseCoveredUIForm = request.PauseCoveredUIForm;
  form->m_DepthInGroup = 0;
  form->m_Paused = false;
  form->m_Covered = false;
  const FormContext context = CheckedContext(*form, request);
  if (!form->m_Initialized) {
    form->m_Initialized = true;
    form->OnInit(context);
  }
  request.Group->AddOnTop(*form);
  form->OnOpen(context);
  // Comes after OnOpen because a form is to be told its depth only once it is open.
  request.Group->Refresh();

  Pooled<OpenUIFormSuccessEventArgs> e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
  e->SerialId = request.SerialId;
  e->UIFormAssetName = request.AssetName;
  e->FormLogic = form;
  e->Duration = static_cast<float>(m_Clock - request.AskedAt);
  e->UserData = request.Context.Identity();
  m_Bus.Fire(this, std::move(e));
}

// A context of the wrong type is logged but does not stop the open: the form gets an empty context
// instead, so its OnInit and OnOpen must cope with none.
FormContext UIFormService::CheckedContext(const UIFormLogic& form, const Request& request) {
  const std::type_info* takes = form.ContextType();
  if (request.Context.Empty() || (takes && request.Context.Holds(*takes))) return request.Context;
  Log::Error("form " + Quoted(request.AssetName) + " (" + ReadableClassName(typeid(form)) + ") was opened with a " +
             request.Context.TypeName() + " but takes " + (takes ? "a " + ReadableClassName(*takes) : "nothing") +
             "; it opens without it");
  return {};
}

UIFormLogic* UIFormService::TakePooled(std::string_view assetName) {
  // Searches from the back, where ReturnToPool adds, so the instance closed last is reused first.
  for (auto it = m_Pool.rbegin(); it != m_Pool.rend(); ++it) {
    UIFormLogic* form = *it;
    if (form->UIFormAssetName() != assetName) continue;
    if (!IsAlive(*form)) {
      DropDead(*form);
      // DropDead erases from m_Pool and so invalidates the iterator; the search has to start over.
      // Each restart finds the pool shorter, so the recursion ends.
      return TakePooled(assetName);
    }
    // base() points one past the element of a reverse iterator, so the next iterator's base() is
    // the element itself. For the last of three forms, it.base() is end() and std::next(it).base()
    // is index 2.
    m_Pool.erase(std::next(it).base());
    return form;
  }
  return nullptr;
}

UIFormLogic* UIFormService::Instantiate(const Request& request, std::string& problem) {
  SceneFileResult built = m_Loader.InstantiateTemplate(request.AssetName, m_World, &request.Group->Object());
  // The empty check is needed besides Ok(), since front() below requires at least one root.
  if (!built.Ok() || built.Roots.empty()) {
    problem = built.Errors.empty() ? "the layout built nothing" : Join(built.Errors);
    return nullptr;
  }
  SceneObject& root = *built.Roots.front();
  UIFormLogic* form = root.GetComponent<UIFormLogic>();
  if (!form) {
    problem = "the root object " + Quoted(root.Name()) + " carries no form logic component";
    // The layout's objects are already in the world by now; without this the unusable root would
    // stay under the group's object.
    m_World.Destroy(root);
    return nullptr;
  }
  form->m_AssetName = request.AssetName;
  // From here on the form's destructor reports to this service.
  form->m_Service = this;
  return form;
}

void UIFormService::FireFailure(const Request& request, const std::string& problem) {
  const std::string message = "cannot open form " + Quoted(request.AssetName) + ": " + problem;
  Log::Warning(message);
  Pooled<OpenUIFormFailureEventArgs> e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
  e->SerialId = request.SerialId;
  e->UIFormAssetName = request.AssetName;
  e->UIGroupName = request.Group->Name();
  e->PauseCoveredUIForm = request.PauseCoveredUIForm;
  e->ErrorMessage = message;
  e->UserData = request.Context.Identity();
  m_Bus.Fire(this, std::move(e));
}

// ---- lookups ----

UIFormLogic* UIFormService::GetUIForm(int serialId) const {
  // 0 stands for a closed form and for a refused open, so it must not match anything.
  if (serialId <= 0) return nullptr;
  for (const auto& group : m_Groups)
    if (UIFormLogic* form = group->GetUIForm(serialId)) return form;
  return nullptr;
}

UIFormLogic* UIFormService::GetUIForm(std::string_view assetName) const {
  for (const auto& group : m_Groups)
    if (UIFormLogic* form = group->GetUIForm(assetName)) return form;
  return nullptr;
}

std::vector<UIFormLogic*> UIFormService::GetUIForms(std::string_view assetName) const {
  std::vector<UIFormLogic*> forms;
  for (const auto& group : m_Groups)
    for (UIFormLogic* form : group->GetUIForms(assetName)) forms.push_back(form);
  return forms;
}

std::vector<UIFormLogic*> UIFormService::GetAllLoadedUIForms() const {
  std::vector<UIFormLogic*> forms;
  for (const auto& group : m_Groups) forms.insert(forms.end(), group->UIForms().begin(), group->UIForms().end());
  return forms;
}

// ---- closing ----

bool UIFormService::CloseUIForm(int serialId, const void* userData) {
  if (UIFormLogic* form = GetUIForm(serialId)) {
    InternalClose(*form, userData);
    return true;
  }
  // Closing a form that is still loading just drops its request: no success, failure or close
  // event follows.
  const auto loading = std::find_if(m_Loading.begin(), m_Loading.end(), [wanted = serialId](const Request& r) { return r.SerialId == wanted; });
  if (loading != m_Loading.end()) {
    m_Loading.erase(loading);
    return true;
  }
  Log::Warning("cannot close form " + std::to_string(serialId) + ": it is neither open nor loading");
  return false;
}

bool UIFormService::CloseUIForm(const UIFormLogic& form, const void* userData) {
  // The id must lead back to this very object, otherwise a closed form could pass for an open one.
  if (form.Group() == nullptr || GetUIForm(form.SerialId()) != &form) {
    Log::Warning("cannot close form " + Quoted(form.UIFormAssetName()) + ": it is not open");
    return false;
  }
  return CloseUIForm(form.SerialId(), userData);
}

void UIFormService::CloseAllLoadedUIForms(const void* userData) {
  // Each pass takes a form out of the group, a dead one through DropDead, so the loop ends. An
  // OpenUIForm call made by a callback only queues and does not refill the group.
  for (const auto& group : m_Groups)
    while (UIFormLogic* top = group->CurrentUIForm()) InternalClose(*top, userData);
}

void UIFormService::CloseAllLoadingUIForms() { m_Loading.clear(); }

void UIFormService::InternalClose(UIFormLogic& form, const void* userData) {
  // Taken before anything else, as both DropDead and the code below set m_Group to null while the
  // group still needs its refresh.
  UIGroup& group = *form.m_Group;
  if (!IsAlive(form)) {
    // A form without a live object gets no OnClose, fires no close event and does not enter the
    // pool.
    DropDead(form);
    return group.Refresh();
  }
  // Copied for the event, which is fired after the form's own id has been cleared.
  const int serialId = form.m_SerialId;
  const std::string assetName = form.m_AssetName;
  group.Remove(form);
  // The id and group stay readable during OnClose and OnRecycle and are cleared only afterwards.
  form.OnClose(m_ShuttingDown, userData);
  form.OnRecycle();
  form.m_SerialId = 0;
  form.m_Group = nullptr;
  form.m_DepthInGroup = 0;
  group.Refresh();

  Pooled<CloseUIFormCompleteEventArgs> e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
  e->SerialId = serialId;
  e->UIFormAssetName = assetName;
  e->UserData = userData;
  m_Bus.Fire(this, std::move(e));
  // Must stay last: with a capacity of 0 this asks for the form's destruction straight away.
  ReturnToPool(form);
}

bool UIFormService::RefocusUIForm(const UIFormLogic& form, const void* userData) {
  UIFormLogic* open = GetUIForm(form.SerialId());
  if (open != &form) {
    Log::Warning("cannot refocus form " + Quoted(form.UIFormAssetName()) + ": it is not open");
    return false;
  }
  // The lookup supplies the non-const form that the parameter does not give. OnRefocus follows the
  // refresh, so the form hears of it when the group's order is settled.
  UIGroup& group = *open->m_Group;
  group.MoveToTop(*open);
  group.Refresh();
  open->OnRefocus(userData);
  return true;
}

// ---- pool ----

void UIFormService::SetInstanceCapacity(int capacity) {
  // A negative capacity counts as 0, which keeps no instances. Lowering it to 3 with 5 pooled
  // destroys the two that have waited longest.
  m_InstanceCapacity = std::max(0, capacity);
  while (static_cast<int>(m_Pool.size()) > m_InstanceCapacity) DestroyInstance(*m_Pool.front());
}

void UIFormService::ReturnToPool(UIFormLogic& form) {
  m_Pool.push_back(&form);
  while (static_cast<int>(m_Pool.size()) > m_InstanceCapacity) DestroyInstance(*m_Pool.front());
}

void UIFormService::DestroyInstance(UIFormLogic& form) {
  // The trimming loops of SetInstanceCapacity and ReturnToPool end only because the form leaves
  // the pool here. Clearing m_Service keeps the form's destructor from calling Forget.
  std::erase(m_Pool, &form);
  form.m_Service = nullptr;
  m_World.Destroy(form.Object());
}

bool UIFormService::IsAlive(const UIFormLogic& form) {
  // A requested destroy counts as dead even before it is carried out, so such a form is not reused
  // or updated.
  return !form.IsDestroyed() && !form.Object().IsDestroyRequested();
}

void UIFormService::DropDead(UIFormLogic& form) {
  Log::Warning("form " + Quoted(form.m_AssetName) + " lost its object to a destroy outside the form service; " +
               "it is forgotten");
  // The object may be destroyed later than this call; with m_Service cleared, the destructor will
  // not report the form a second time. Groups are not refreshed here, so a caller that needs it
  // does so itself.
  form.m_Service = nullptr;
  form.m_Group = nullptr;
  form.m_SerialId = 0;
  for (const auto& group : m_Groups) std::erase(group->m_Forms, &form);
  std::erase(m_Pool, &form);
}

void UIFormService::Forget(UIFormLogic& form) {
  // Inside the world's destroy pass: the groups are refreshed in the next Update, not here.
  DropDead(form);
}

// ---- frame ----

void UIFormService::Update(float elapseSeconds, float realElapseSeconds) {
  if (m_ShutDown) return;
  m_Clock += realElapseSeconds;
  // Requests are completed before open forms are updated, so a form opened now gets its first
  // OnUpdate in the same frame.
  CompleteRequests();
  // Changes nothing unless a form went away outside the service since the last refresh.
  for (const auto& group : m_Groups) group->Refresh();
  UpdateOpen(elapseSeconds, realElapseSeconds);
}

void UIFormService::UpdateOpen(float elapseSeconds, float realElapseSeconds) {
  // By serial id: a form closed by another's update is skipped.
  std::vector<std::pair<UIGroup*, int>> open;
  for (const auto& group : m_Groups)
    for (const UIFormLogic* form : group->UIForms()) open.emplace_back(group.get(), form->SerialId());
  for (const auto& [group, serialId] : open) {
    UIFormLogic* form = group->GetUIForm(serialId);
    if (!form) continue;
    if (!IsAlive(*form)) {
      DropDead(*form);
      // The forms left in the group may have a new place now that one is gone.
      group->Refresh();
      continue;
    }
    form->OnUpdate(elapseSeconds, realElapseSeconds);
  }
}

void UIFormService::Shutdown() {
  if (m_ShutDown) return;
  // While this is set, OpenUIForm refuses requests from closing callbacks, and OnClose receives
  // true for isShutdown.
  m_ShuttingDown = true;
  m_Loading.clear();
  // Closing needs the groups and the objects, so it comes before both are torn down.
  CloseAllLoadedUIForms();
  if (SceneObject* root = m_World.FindObject(m_RootId)) m_World.Destroy(*root);
  // The forms' objects may outlive this call, and their destructors must not reach back into the
  // service.
  for (UIFormLogic* form : m_Pool) form->m_Service = nullptr;
  m_Pool.clear();
  m_Groups.clear();
  m_ShuttingDown = false;
  m_ShutDown = true;
}

}  // namespace crash
