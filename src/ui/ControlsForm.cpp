/*
 * Runs the key rebinding page as a small state machine whose state is m_Waiting, the control that
 * is to get a new key, empty when there is none. BeginRebind starts a wait, OnUpdate polls the
 * input each frame while it lasts, and TakeKey passes the pressed key to m_Bindings and acts on
 * the result. The form edits its own copy of the bindings, loaded on opening. A change reaches the
 * settings and the input layer through Keep, so code that alters m_Bindings has to call it.
 */
#include "ui/ControlsForm.h"

#include "flow/GameEntry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/SettingStore.h"
#include "platform/widgets/WidgetText.h"
#include "ui/ControlKeyNames.h"
#include "ui/ControlKeyRow.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"

namespace crash {
namespace {

// The space is part of the test: "Pad A" is skipped as a pad button, while a name such as "PadA"
// would count as a keyboard key.
constexpr std::string_view kPadPrefix = "Pad ";

/// `text` with "{0}" and "{1}" replaced.
std::string Fill(std::string text, const std::string& first, const std::string& second = {}) {
  // Replaces the first occurrence of a mark and leaves a text without it unchanged, so a
  // translation may drop a mark or swap their order. With "K" and "Jump", "{1}: {0}" becomes
  // "Jump: K".
  const auto put = [&text](std::string_view mark, const std::string& value) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  };
  put("{0}", first);
  put("{1}", second);
  return text;
}

}  // namespace

void ControlsForm::Register() {
  FormBinding::Register<ControlsForm>("ControlsForm")
      .Widget("m_MessageText", &ControlsForm::m_MessageText)
      .Handler("OnResetButtonClick", &ControlsForm::OnResetButtonClick)
      .Handler("OnCloseButtonClick", &ControlsForm::OnCloseButtonClick);
}

void ControlsForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  // Loaded before StopWaiting and ShowKeys, which both read the keys they draw from m_Bindings.
  m_Bindings = ControlBindings::Load(GameEntry::Setting());
  for (const ControlAction& action : ControlBindings::Actions())
    if (!RowOf(action.Name)) Log::Warning("ControlsForm: the layout has no row for the control " + std::string(action.Name));
  StopWaiting();
  ShowKeys();
  Say(GameEntry::Localization().GetString("Controls.Hint"));
}

void ControlsForm::OnClose(bool isShutdown, const void* userData) {
  // The row may still show the "press a key" text here. ShowKeys redraws every row on the next
  // opening.
  m_Waiting.clear();
  UGuiForm::OnClose(isShutdown, userData);
}

ControlKeyRow* ControlsForm::RowOf(std::string_view action) const {
  for (ControlKeyRow* row : Object().GetComponentsInChildren<ControlKeyRow>(true))
    if (row->action == action) return row;
  return nullptr;
}

void ControlsForm::ShowKeys() {
  for (const ControlAction& action : ControlBindings::Actions())
    if (ControlKeyRow* row = RowOf(action.Name)) row->ShowKey(ControlKeyNames::Shown(m_Bindings.KeyOf(action.Name)));
}

void ControlsForm::Say(const std::string& text) {
  if (m_MessageText) m_MessageText->SetText(text);
}

// Gives the localized name of a control, or the raw action name when it is not in the action list,
// so a message still names something.
std::string ControlsForm::Caption(std::string_view action) const {
  for (const ControlAction& a : ControlBindings::Actions())
    if (a.Name == action) return GameEntry::Localization().GetString(a.DictionaryKey);
  return std::string(action);
}

void ControlsForm::BeginRebind(std::string_view action) {
  // A second row may be clicked while the first still waits. The first gets its old key text back,
  // so one row at a time asks for a key.
  if (!m_Waiting.empty()) StopWaiting();
  m_Waiting = action;
  // KeyPressed ignores keys up to and including this frame: a wait begun in frame 120 takes its
  // first key in frame 121.
  m_WaitingSince = GetWorld().GetTime().FrameCount();
  if (ControlKeyRow* row = RowOf(action)) row->ShowKey(GameEntry::Localization().GetString("Controls.PressKey"));
  FormSounds::Play(FormSounds::kButtonClick);
}

// Ends the wait and redraws the row from m_Bindings, which gives the old key after a cancel and
// the new one after a successful Bind. The row is looked up before m_Waiting is cleared, since the
// name is needed to find it.
void ControlsForm::StopWaiting() {
  if (ControlKeyRow* row = RowOf(m_Waiting)) row->ShowKey(ControlKeyNames::Shown(m_Bindings.KeyOf(m_Waiting)));
  m_Waiting.clear();
}

std::string ControlsForm::KeyPressed() const {
  // Only the keyboard: the pad's buttons are fixed, and the press that began the wait is not the key.
  if (GetWorld().GetTime().FrameCount() <= m_WaitingSince) return {};
  for (const std::string& key : GetWorld().GetInput().DeviceKeysDown())
    if (!key.starts_with(kPadPrefix)) return key;
  return {};
}

void ControlsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Read once, before the two states part, so one press of Esc either ends the wait or closes the
  // page, not both.
  const bool back = FormKeys::BackPressed(*this);
  if (m_Waiting.empty()) {
    if (back) OnCloseButtonClick();
    return;
  }
  if (back) {
    StopWaiting();
    return Say(GameEntry::Localization().GetString("Controls.Hint"));
  }
  if (const std::string key = KeyPressed(); !key.empty()) TakeKey(key);
}

// Bound and UnknownAction end the wait. InUse and Reserved leave m_Waiting set, so the next key
// pressed is tried for the same control.
void ControlsForm::TakeKey(const std::string& key) {
  LocalizationService& text = GameEntry::Localization();
  switch (m_Bindings.Bind(m_Waiting, key)) {
    case ControlBindings::BindResult::Bound:
      Log::Info("Controls: " + m_Waiting + " on " + key);
      // The message is built before StopWaiting, which clears the m_Waiting it names.
      Say(Fill(text.GetString("Controls.Bound"), key, Caption(m_Waiting)));
      StopWaiting();
      return Keep();
    case ControlBindings::BindResult::InUse: {
      // Bind refused the key, so ActionOn still gives the other control that holds it.
      const std::string holder(m_Bindings.ActionOn(key));
      Log::Info("Controls: " + key + " refused for " + m_Waiting + ", in use by " + holder);
      return Say(Fill(text.GetString("Controls.KeyInUse"), key, Caption(holder)));
    }
    case ControlBindings::BindResult::Reserved:
      Log::Info("Controls: " + key + " refused for " + m_Waiting + ", reserved");
      return Say(Fill(text.GetString("Controls.KeyReserved"), key));
    case ControlBindings::BindResult::UnknownAction: return StopWaiting();
  }
}

void ControlsForm::Keep() {
  SettingStore& settings = GameEntry::Setting();
  m_Bindings.Store(settings);
  settings.Save();
  GetWorld().GetInput().SetKeyMap(m_Bindings.KeyMap());
}

void ControlsForm::OnResetButtonClick() {
  // A pending wait ends first, otherwise the next key pressed would change a control that was just
  // reset.
  StopWaiting();
  m_Bindings.ResetToDefaults();
  Keep();
  ShowKeys();
  Log::Info("Controls: every control on its default key");
  Say(GameEntry::Localization().GetString("Controls.ResetDone"));
}

void ControlsForm::OnCloseButtonClick() { Close(); }

}  // namespace crash
