/*
 * Default form behaviour: a form is shown or hidden by switching its object active or inactive,
 * and closing restores the layer recorded at init.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/engine/SceneObject.h"
#include "platform/framework/UIFormService.h"

namespace crash {

UIFormLogic::~UIFormLogic() {
  // The service clears m_Service when it lets go of a form itself, so Forget runs only for a
  // destroy from elsewhere.
  if (m_Service) m_Service->Forget(*this);
}

bool UIFormLogic::Visible() const { return Object().ActiveSelf(); }

void UIFormLogic::SetVisible(bool visible) { Object().SetActive(visible); }

void UIFormLogic::OnInit(const FormContext& /*context*/) { m_OriginalLayer = Object().Layer(); }

void UIFormLogic::OnOpen(const FormContext& /*context*/) {
  m_Available = true;
  SetVisible(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const void* /*userData*/) {
  Object().SetLayerRecursively(m_OriginalLayer);
  SetVisible(false);
  m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }

void UIFormLogic::OnResume() { SetVisible(true); }

}  // namespace crash
