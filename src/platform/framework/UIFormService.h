#pragma once
// The form manager: opens forms (pooled instances of layout templates whose root carries a
// UIFormLogic) into named UI groups, keeps each group's stack in order, and closes them.
// It manages scene objects, order and lifecycle only; drawing is the widget toolkit's.
// Main thread only.
//
// - OpenUIForm only asks and returns the open's serial id (1, 2, 3, ...; never reused): the form
//   opens in a later Update(), which builds the layout through the SceneFileLoader (or takes a
//   closed instance of the same asset from the pool), checks the context against the form's
//   ContextType, runs OnInit (first open of the instance only) and OnOpen, puts the form on top
//   of its group, refreshes the group and fires OpenUIFormSuccessEventArgs with the identity of
//   the opener's context. A layout that cannot be had, or whose root carries no UIFormLogic,
//   fires OpenUIFormFailureEventArgs naming the asset and the problem. Requests complete highest priority first, in the order asked among equals.
// - An open the service can refuse at once (unknown group, empty asset name) returns 0 with an
//   error in the log and fires nothing. Several instances of one asset may be open; callers
//   that want one instance check HasUIForm and IsLoadingUIForm first.
// - Closing covers and pauses the form, runs OnClose and OnRecycle, refreshes its group, fires
//   CloseUIFormCompleteEventArgs and keeps the instance for reuse. Closing a form that is loading
//   drops the request; closing one that is neither open nor loading (a second close) is refused
//   with a warning.
// - Safe from the forms' own callbacks and event handlers: a form closed or opened during
//   Update() is skipped or waits for the next one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UIGroupHelper.h"

namespace crash {

class EventBus;
class SceneFileLoader;
class SceneObject;
class World;

class UIFormService {
 public:
  /// The load priority of an open that names none.
  static constexpr int DefaultPriority = 0;
  /// Closed instances kept for reuse unless told otherwise.
  static constexpr int kDefaultInstanceCapacity = 16;

  /// Makes the service's root object "UI Form Instances" below `parent` (kept by the world).
  /// The loader, bus and world outlive the service.
  UIFormService(World& world, SceneFileLoader& loader, EventBus& bus, SceneObject& parent);
  UIFormService(const UIFormService&) = delete;
  UIFormService& operator=(const UIFormService&) = delete;

  /// Makes the helper put on each group added from now on (the base UIGroupHelper without one).
  using GroupHelperFactory = std::function<std::unique_ptr<UIGroupHelper>()>;
  void SetGroupHelperFactory(GroupHelperFactory factory) { m_HelperFactory = std::move(factory); }

  /// Adds the group and its object "UI Group - <name>". False, with an error, for an empty name
  /// or one already taken.
  bool AddUIGroup(std::string name, int depth = 0);
  bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
  UIGroup* GetUIGroup(std::string_view name) const;
  std::vector<UIGroup*> GetAllUIGroups() const;

  /// Asks to open the layout `assetName` ("Assets/GameMain/UI/UIForms/MenuForm.tmpl") in the
  /// group `groupName`; `pauseCoveredUIForm` pauses the forms it covers. See the rules above.
  /// A `context` of another type than the form takes is logged as an error naming the form,
  /// which opens with none.
  int OpenUIForm(std::string_view assetName, std::string_view groupName, int priority, bool pauseCoveredUIForm,
                 FormContext context);
  int OpenUIForm(std::string_view assetName, std::string_view groupName, FormContext context = {}) {
    return OpenUIForm(assetName, groupName, DefaultPriority, false, context);
  }

  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(std::string_view assetName) const;
  /// Open (not merely loading).
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
  UIFormLogic* GetUIForm(int serialId) const;
  /// An open form of that asset: the first found, groups in the order added, each top first.
  UIFormLogic* GetUIForm(std::string_view assetName) const;
  std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;
  /// Every open form, groups in the order added, each group top first.
  std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
  std::vector<int> GetAllLoadingUIFormSerialIds() const;

  /// Closes the open form, or drops the loading request, with that serial id. False, with a
  /// warning, when it is neither.
  bool CloseUIForm(int serialId, const void* userData = nullptr);
  /// Closes the form while it is open; false, with a warning, once it is closed.
  bool CloseUIForm(const UIFormLogic& form, const void* userData = nullptr);
  void CloseAllLoadedUIForms(const void* userData = nullptr);
  void CloseAllLoadingUIForms();

  /// Brings the open form to the top of its group and runs its OnRefocus.
  bool RefocusUIForm(const UIFormLogic& form, const void* userData = nullptr);

  /// Closed instances kept at most; closing one more destroys the one closed longest ago.
  void SetInstanceCapacity(int capacity);
  int InstanceCapacity() const { return m_InstanceCapacity; }
  std::size_t PooledInstanceCount() const { return m_Pool.size(); }

  /// Completes the requests asked before this call, then runs OnUpdate of every open form.
  /// Seconds of scaled and real time.
  void Update(float elapseSeconds, float realElapseSeconds);
  /// Closes every form (OnClose with isShutdown true) and destroys every instance and group
  /// object. The service does nothing afterwards.
  void Shutdown();

 private:
  friend class UIFormLogic;

  struct Request {
    int SerialId = 0;
    std::string AssetName;
    UIGroup* Group = nullptr;
    int Priority = 0;
    bool PauseCoveredUIForm = false;
    FormContext Context;
    double AskedAt = 0;
  };

  void CompleteRequests();
  void Complete(const Request& request);
  /// The request's context when `form` takes its type (or it is empty); else none, with an error.
  static FormContext CheckedContext(const UIFormLogic& form, const Request& request);
  UIFormLogic* TakePooled(std::string_view assetName);
  UIFormLogic* Instantiate(const Request& request, std::string& problem);
  void FireFailure(const Request& request, const std::string& problem);
  void UpdateOpen(float elapseSeconds, float realElapseSeconds);
  void InternalClose(UIFormLogic& form, const void* userData);
  void ReturnToPool(UIFormLogic& form);
  void DestroyInstance(UIFormLogic& form);
  /// Neither the form nor its object is being destroyed (game code may destroy them behind the
  /// service's back).
  static bool IsAlive(const UIFormLogic& form);
  /// Forgets an instance that is being destroyed, with a warning; the form is not touched.
  void DropDead(UIFormLogic& form);
  /// From the form's destructor.
  void Forget(UIFormLogic& form);

  World& m_World;
  SceneFileLoader& m_Loader;
  EventBus& m_Bus;
  SceneObject* m_Root = nullptr;
  std::uint64_t m_RootId = 0;
  GroupHelperFactory m_HelperFactory;
  std::vector<std::unique_ptr<UIGroup>> m_Groups;
  std::vector<Request> m_Loading;
  /// Closed instances, closed longest ago first.
  std::vector<UIFormLogic*> m_Pool;
  int m_InstanceCapacity = kDefaultInstanceCapacity;
  int m_LastSerialId = 0;
  double m_Clock = 0;
  bool m_ShuttingDown = false;
  bool m_ShutDown = false;
};

}  // namespace crash
