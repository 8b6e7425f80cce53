/*
 * Scrolls the credits by moving the content's anchored height a little on each update. OnInit
 * works out the start height from the canvas and the screen shape, OnOpen puts the content there
 * so that each opening begins from below, and OnUpdate wraps it back to the same height. The music
 * changes with opening and closing, except that a shutdown starts none.
 */
#include "ui/AboutForm.h"

#include "data/SoundExtension.h"
#include "flow/GameEntry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/MenuForm.h"

namespace crash {

void AboutForm::Register() {
  FormBinding::Register<AboutForm>("AboutForm")
      .Widget("content", &AboutForm::content)
      .Value("scrollSpeed", &AboutForm::m_ScrollSpeed)
      .Handler("OnCloseButtonClick", &AboutForm::OnCloseButtonClick);
}

void AboutForm::OnInit(const FormContext& context) {
  UGuiForm::OnInit(context);
  const SceneObject* parent = Object().Parent();
  const WidgetCanvas* scaler = parent ? parent->GetComponentInParent<WidgetCanvas>() : nullptr;
  const Input& input = GetWorld().GetInput();
  // The reference width times the screen's height over its width is the visible height in
  // reference pixels. With a reference width of 1920 on a 1600 × 900 screen that is 1080, so the
  // start is -540. Without a canvas or a screen width the start stays 0.
  if (scaler && input.ScreenWidth() > 0)
    m_InitPosition = -0.5f * scaler->ReferenceResolution.x * static_cast<float>(input.ScreenHeight()) /
                     static_cast<float>(input.ScreenWidth());
}

void AboutForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  if (content) content->SetAnchoredPosition({content->AnchoredPosition().x, m_InitPosition});
  SoundExtension::PlayMusic(GameEntry::Sound(), kAboutMusicId, nullptr);
}

void AboutForm::OnClose(bool isShutdown, const void* userData) {
  UGuiForm::OnClose(isShutdown, userData);
  // Back to the menu's own music, which the credits' music replaced.
  if (!isShutdown) SoundExtension::PlayMusic(GameEntry::Sound(), MenuForm::kMenuMusicId, nullptr);
}

void AboutForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (FormKeys::BackPressed(*this)) OnCloseButtonClick();
  if (!content) return;
  Vec2 position = content->AnchoredPosition();
  position.y += m_ScrollSpeed * elapseSeconds;
  // With the pivot at the top, the content's bottom edge is at y minus its height. Content 2000
  // high with a start of -540 wraps once y passes 2540, when that edge passes 540, the top of the
  // screen.
  if (position.y > content->SizeDelta().y - m_InitPosition) position.y = m_InitPosition;
  content->SetAnchoredPosition(position);
}

void AboutForm::OnCloseButtonClick() { Close(); }

}  // namespace crash
