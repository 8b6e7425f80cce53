#pragma once
// The base of every form's behaviour: a component on the root object of the form's layout
// template, driven by the UIFormService. The layout names its form class as the root's component
// ({"type": "MenuForm"}), so the class is registered with the ComponentRegistry like any other.
//
// Callbacks, each made by the UIFormService only:
//   OnInit          once per instance, at its first open (closed instances are pooled and reused)
//   OnOpen          each open; the base marks the form available and shows its object
//   OnDepthChanged  after the open and whenever the form's place in its group or the group's
//                   depth changes: the group's depth, and the form's depth within the group
//                   (1 for the bottom form, the group's form count for the top one)
//   OnCover / OnReveal   another form now lies over it in its group / none does any more
//   OnPause / OnResume   a form above it pauses the forms it covers (the base hides / shows the
//                        object); also on the group's pause flag
//   OnRefocus       it was brought to the top of its group again
//   OnUpdate        every frame while open, from the framework's update
//   OnClose         each close, after it has been covered and paused; the base restores the
//                   layer the object had at OnInit and hides it
//   OnRecycle       right after OnClose, as the instance goes back to the pool
// The opener hands the form a FormContext (OnInit and OnOpen): an object of the type the form
// takes (ContextType), or none; the service has checked it. The closer's and refocuser's user
// data is not owned and is compared by identity only.
// Main thread only.

#include <string>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/framework/FormContext.h"

namespace crash {

class UIFormService;
class UIGroup;

class UIFormLogic : public Component {
 public:
  /// Tells the service, so a form destroyed outside it is forgotten rather than reused.
  ~UIFormLogic() override;

  /// The id of the current open (0 once closed); each open gets a new one.
  int SerialId() const { return m_SerialId; }
  const std::string& UIFormAssetName() const { return m_AssetName; }
  /// The group it is open in; null while closed.
  UIGroup* Group() const { return m_Group; }
  int DepthInUIGroup() const { return m_DepthInGroup; }
  bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
  /// Open (between OnOpen and OnClose).
  bool Available() const { return m_Available; }
  bool Paused() const { return m_Paused; }
  bool Covered() const { return m_Covered; }
  /// Whether the form's object is active.
  bool Visible() const;
  void SetVisible(bool visible);

 protected:
  friend class UIFormService;
  friend class UIGroup;

  /// The type of object the form takes from its opener; null: none.
  virtual const std::type_info* ContextType() const { return nullptr; }

  virtual void OnInit(const FormContext& context);
  virtual void OnRecycle() {}
  virtual void OnOpen(const FormContext& context);
  virtual void OnClose(bool isShutdown, const void* userData);
  virtual void OnPause();
  virtual void OnResume();
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnRefocus(const void* /*userData*/) {}
  /// Seconds of scaled game time and of real time.
  virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

 private:
  UIFormService* m_Service = nullptr;
  int m_SerialId = 0;
  std::string m_AssetName;
  UIGroup* m_Group = nullptr;
  int m_DepthInGroup = 0;
  /// The group depth the last OnDepthChanged was given.
  int m_NotifiedGroupDepth = 0;
  bool m_PauseCoveredUIForm = false;
  bool m_Available = false;
  bool m_Paused = false;
  bool m_Covered = false;
  bool m_Initialized = false;
  int m_OriginalLayer = 0;
};

}  // namespace crash
