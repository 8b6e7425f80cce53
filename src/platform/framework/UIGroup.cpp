/*
 * Keeps one group's forms as a stack, top first, and tells the forms when their covered, paused or
 * depth state changes. AddOnTop, Remove and MoveToTop edit the stack without refreshing it, so the
 * caller must run Refresh afterwards to bring the remaining forms into line with their new places.
 * SetCovered and SetPaused drop repeats, so Refresh may run at any time without sending a callback
 * twice for one state.
 */
#include "platform/framework/UIGroup.h"

#include <algorithm>

#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroupHelper.h"

namespace crash {

UIGroup::UIGroup(std::string name, int depth, SceneObject& object, UIGroupHelper* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Object(&object), m_Helper(helper) {}

void UIGroup::SetDepth(int depth) {
  if (depth == m_Depth) return;
  m_Depth = depth;
  if (m_Helper) m_Helper->SetDepth(depth);
  Refresh();
}

void UIGroup::SetPause(bool pause) {
  if (pause == m_Pause) return;
  m_Pause = pause;
  Refresh();
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
  for (UIFormLogic* form : m_Forms)
    if (form->SerialId() == serialId) return form;
  return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(std::string_view assetName) const {
  for (UIFormLogic* form : m_Forms)
    if (form->UIFormAssetName() == assetName) return form;
  return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(std::string_view assetName) const {
  std::vector<UIFormLogic*> forms;
  for (UIFormLogic* form : m_Forms)
    if (form->UIFormAssetName() == assetName) forms.push_back(form);
  return forms;
}

void UIGroup::AddOnTop(UIFormLogic& form) { m_Forms.insert(m_Forms.begin(), &form); }

void UIGroup::Remove(UIFormLogic& form) {
  // Done before the erase, so OnCover and OnPause still run while the form is in the stack.
  SetCovered(form, true);
  SetPaused(form, true);
  std::erase(m_Forms, &form);
}

void UIGroup::MoveToTop(UIFormLogic& form) {
  std::erase(m_Forms, &form);
  AddOnTop(form);
}

void UIGroup::SetCovered(UIFormLogic& form, bool covered) {
  if (form.m_Covered == covered) return;
  // Set before the callback: a Refresh started from inside it sees the new state and does not call
  // again.
  form.m_Covered = covered;
  if (covered) {
    form.OnCover();
  } else {
    form.OnReveal();
  }
}

void UIGroup::SetPaused(UIFormLogic& form, bool paused) {
  if (form.m_Paused == paused) return;
  form.m_Paused = paused;
  if (paused) {
    form.OnPause();
  } else {
    form.OnResume();
  }
}

void UIGroup::Refresh() {
  bool pause = m_Pause;
  bool cover = false;
  int depth = UIFormCount();
  // A copy: a form's callback may close forms of this group, which refreshes it again.
  for (UIFormLogic* form : std::vector<UIFormLogic*>(m_Forms)) {
    // Compares addresses only, so a form that an earlier callback took out is skipped without
    // being touched.
    if (std::find(m_Forms.begin(), m_Forms.end(), form) == m_Forms.end()) continue;
    const int depthInGroup = depth--;
    if (form->m_DepthInGroup != depthInGroup || form->m_NotifiedGroupDepth != m_Depth) {
      form->m_DepthInGroup = depthInGroup;
      form->m_NotifiedGroupDepth = m_Depth;
      form->OnDepthChanged(m_Depth, depthInGroup);
    }
    if (pause) {
      // Hidden below a pausing form: covered first, then paused.
      SetCovered(*form, true);
      SetPaused(*form, true);
    } else {
      SetPaused(*form, false);
      SetCovered(*form, cover);
    }
    cover = true;
    // Set after the form's own turn, so it pauses only those below. With A, B, C from the top and
    // B pausing, B is covered but runs, and C is covered and paused.
    if (form->PauseCoveredUIForm()) pause = true;
  }
}

}  // namespace crash
