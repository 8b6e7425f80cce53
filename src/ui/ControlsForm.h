#pragma once
// The controls page, opened from the settings form: every control of the game with the key it
// is on (a ControlKeyRow each). Clicking a key waits for the next key pressed and moves the
// control there, unless the key is in use by another control or reserved (the message says which
// and the wait goes on; Esc ends it). Reset puts every control back on its default key. Each
// change is stored in the settings file at once and takes effect at once (the input layer's key
// map). Esc, while not waiting, or the close button go back to the settings form.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "flow/ControlBindings.h"
#include "ui/UGuiForm.h"

namespace crash {

class ControlKeyRow;
class WidgetText;

class ControlsForm : public UGuiForm {
 public:
  // Layout.
  WidgetText* m_MessageText = nullptr;

  static void Register();

  const ControlBindings& Bindings() const { return m_Bindings; }
  /// The control waiting for its new key, or empty.
  const std::string& Waiting() const { return m_Waiting; }

  void BeginRebind(std::string_view action);
  void OnResetButtonClick();
  void OnCloseButtonClick();

 protected:
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  ControlKeyRow* RowOf(std::string_view action) const;
  /// The first keyboard key pressed this frame, if any.
  std::string KeyPressed() const;
  void TakeKey(const std::string& key);
  void StopWaiting();
  /// Stores the bindings, saves the settings and gives the input layer their key map.
  void Keep();
  void ShowKeys();
  void Say(const std::string& text);
  std::string Caption(std::string_view action) const;

  ControlBindings m_Bindings;
  std::string m_Waiting;
  std::int64_t m_WaitingSince = -1;
};

}  // namespace crash
