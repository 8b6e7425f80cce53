/*
 * Binds the form's four buttons and sends Esc to the same handler as the back button.
 */
#include "ui/SelectForm.h"

#include "ui/FormBinding.h"
#include "ui/FormKeys.h"

namespace crash {

void SelectForm::Register() {
  FormBinding::Register<SelectForm>("SelectForm")
      .Handler("OnBackButtonClick", &SelectForm::OnBackButtonClick)
      .Handler("OnFirstClick", &SelectForm::OnFirstClick)
      .Handler("OnSecondClick", &SelectForm::OnSecondClick)
      .Handler("OnThirdClick", &SelectForm::OnThirdClick);
}

void SelectForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this)) OnBackButtonClick();
}

// Without the argument true that other forms pass, so the form fades out instead of vanishing at
// once.
void SelectForm::OnBackButtonClick() { Close(); }

}  // namespace crash
