/*
 * Shows a notice that closes on its button, the back key or the confirm key, all of them through
 * CloseBtn.
 */
#include "ui/AdFailForm.h"

#include "platform/engine/SceneObject.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"

namespace crash {

void AdFailForm::Register() {
  FormBinding::Register<AdFailForm>("AdFailForm")
      .Widget("CloseButton", &AdFailForm::CloseButton)
      .Handler("CloseBtn", &AdFailForm::CloseBtn);
}

void AdFailForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  // Repeated at each opening, because siblings added since the last one would otherwise come after
  // it.
  Object().SetAsLastSibling();
}

void AdFailForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this) || FormKeys::ConfirmPressed(*this)) CloseBtn();
}

void AdFailForm::CloseBtn() { Close(true); }

}  // namespace crash
