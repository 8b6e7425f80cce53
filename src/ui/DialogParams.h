#pragma once
// What a dialog shows and what its buttons do: the parameters a caller hands DialogForm as user
// data (UIExtension::OpenDialog). The caller keeps the record alive until the dialog has opened;
// the dialog copies what it needs.

#include <cstdint>
#include <functional>
#include <string>

namespace crash {

struct DialogParams {
  using Action = std::function<void(const std::string& userData)>;

  /// The number of buttons: 1, 2 or 3.
  std::int32_t Mode = 1;
  std::string Title;
  std::string Message;
  /// Stops game time while the dialog is open.
  bool PauseGame = false;
  /// The buttons' labels; empty means the localized default of that button.
  std::string ConfirmText;
  Action OnClickConfirm;
  std::string CancelText;
  Action OnClickCancel;
  std::string OtherText;
  Action OnClickOther;
  /// Passed to whichever action is called.
  std::string UserData;
};

}  // namespace crash
