#pragma once
// A UI group: a stack of open forms sharing one drawing depth ("Default", "Popup"), with its
// scene object "UI Group - <name>" below the form service's root object. Owned by the
// UIFormService; forms are opened and closed through the service.
//
// Refresh rule, top form first: every form gets its depth in the group (the top one the form
// count, the bottom one 1); the top form is revealed and every form under it covered; once a form
// with PauseCoveredUIForm has been passed, or when the group is paused, the forms below are
// paused (hidden), the others resumed.

#include <string>
#include <string_view>
#include <vector>

namespace crash {

class SceneObject;
class UIFormLogic;
class UIGroupHelper;

class UIGroup {
 public:
  const std::string& Name() const { return m_Name; }
  int Depth() const { return m_Depth; }
  /// Notifies the helper and every open form of the group.
  void SetDepth(int depth);
  /// A paused group pauses all of its forms.
  bool Pause() const { return m_Pause; }
  void SetPause(bool pause);

  SceneObject& Object() const { return *m_Object; }
  UIGroupHelper* Helper() const { return m_Helper; }

  int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
  /// The top form, or null.
  UIFormLogic* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.front(); }
  /// Open forms, top first.
  const std::vector<UIFormLogic*>& UIForms() const { return m_Forms; }
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
  UIFormLogic* GetUIForm(int serialId) const;
  /// The topmost open form of that asset, or null.
  UIFormLogic* GetUIForm(std::string_view assetName) const;
  std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;

 private:
  friend class UIFormService;

  UIGroup(std::string name, int depth, SceneObject& object, UIGroupHelper* helper);
  void AddOnTop(UIFormLogic& form);
  /// Covers and pauses the form (when not yet), then takes it out of the stack.
  void Remove(UIFormLogic& form);
  void MoveToTop(UIFormLogic& form);
  void Refresh();
  static void SetCovered(UIFormLogic& form, bool covered);
  static void SetPaused(UIFormLogic& form, bool paused);

  std::string m_Name;
  int m_Depth = 0;
  bool m_Pause = false;
  SceneObject* m_Object = nullptr;
  UIGroupHelper* m_Helper = nullptr;
  std::vector<UIFormLogic*> m_Forms;  // top first
};

}  // namespace crash
