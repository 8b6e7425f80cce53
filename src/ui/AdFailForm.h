#pragma once
// The notice that a rewarded video could not be shown, over whatever form is open (it opens in
// the top UI group, placed last among its siblings so it draws above them). Its close button,
// Esc or Enter close it and leave the form below as it was. Opened without user data by the
// native message receiver.

#include "ui/UGuiForm.h"

namespace crash {

class AdFailForm : public UGuiForm {
 public:
  /// The close button (layout).
  SceneObject* CloseButton = nullptr;

  static void Register();

  void CloseBtn();

 protected:
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace crash
