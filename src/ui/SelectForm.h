#pragma once
// A three-choice form that no path of the game opens: its back button (and Esc) closes it with
// the fade, and its three choices do nothing.

#include "ui/UGuiForm.h"

namespace crash {

class SelectForm : public UGuiForm {
 public:
  static void Register();

  void OnBackButtonClick();
  void OnFirstClick() {}
  void OnSecondClick() {}
  void OnThirdClick() {}

 protected:
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace crash
