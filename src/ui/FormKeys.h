#pragma once
// The keyboard on the forms, as a desktop player expects it (and a gamepad's B / Start and A):
// Esc goes back (pauses the game,
// leaves a list, closes a notice) and Enter takes the form's main choice. Only the open form
// drawn on top of all others hears a key, and a key press is used by one form only, so the
// press that closes the pause form does not reach the in-game form below it in the same frame.
// A form hears only keys pressed after the frame it opened in, and none while an overlay of the
// native layer covers the screen (the overlay captures the keys: Input::KeysCaptured).
// Main thread only.

#include <cstdint>

namespace crash {

class FormKeyPresses;
class UGuiForm;

class FormKeys {
 public:
  /// Esc (the input layer's "Cancel") went down this frame, `form` is on top and nothing used
  /// the press yet; true uses it.
  static bool BackPressed(const UGuiForm& form);
  /// Return or keypad Enter ("Submit") the same way; also a gamepad's A while the form has no
  /// focus (FormFocus).
  static bool ConfirmPressed(const UGuiForm& form);
  /// Whether `form` is open, not paused, and no other open form draws above it.
  static bool IsTopmost(const UGuiForm& form);

 private:
  static bool Use(const UGuiForm& form, const char* button, std::int64_t FormKeyPresses::*usedFrame);
};

}  // namespace crash
