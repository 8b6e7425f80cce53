/*
 * Carries out the opening, fading, closing and sorting that the game's forms share. OnInit must
 * run first, because it finds or adds the canvas and opacity group that the later steps use
 * without a null check. Opening and resuming both go through Show, and closing goes through Close,
 * either at once or at the end of the CloseCo fade. Show and Close each stop running routines
 * first, so one fade at most drives the opacity.
 */
#include "ui/UGuiForm.h"

#include "data/SoundExtension.h"
#include "flow/GameEntry.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/FindOrAddComponent.h"
#include "ui/FormBinding.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UIExtension.h"

namespace crash {
namespace {

/// A layout holds a handful of drawing layers; the scratch list never grows past this in practice.
constexpr std::size_t kTypicalCanvasCount = 8;

}  // namespace

UGuiForm::UGuiForm() { m_CachedCanvasContainer.reserve(kTypicalCanvasCount); }

// Before OnInit there is no canvas yet, and the depth reads as 0.
int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortOrder : 0; }

void UGuiForm::OnInit(const FormContext& context) {
  UIFormLogic::OnInit(context);
  SceneObject& object = Object();
  m_CachedCanvas = &FindOrAddComponent<WidgetCanvas>(object);
  m_CachedCanvas->OverrideSorting = true;
  // Read here, before a depth change overwrites SortOrder, because OnDepthChanged adds this layout
  // value each time.
  m_OriginalDepth = m_CachedCanvas->SortOrder;
  m_CanvasGroup = &FindOrAddComponent<WidgetGroup>(object);
  WidgetRect::Ensure(object).StretchOverParent();
  FindOrAddComponent<WidgetHitTester>(object);
  AnswerHandlers();
}

void UGuiForm::AnswerHandlers() {
  // The callable is copied into the subscription, while the form itself is captured by pointer.
  for (const FormBinding::Handler& handler : FormBinding::Of(*this).Handlers())
    OnMessage(handler.Name, [this, call = handler.Invoke](const std::string& argument) { call(*this, argument); });
}

void UGuiForm::OnOpen(const FormContext& context) {
  UIFormLogic::OnOpen(context);
  Object().SetLayerRecursively(Layers::NameToLayer("UI"));
  Show();
}

void UGuiForm::OnResume() {
  UIFormLogic::OnResume();
  Show();
}

void UGuiForm::Show() {
  m_ShownFrame = GetWorld().GetTime().FrameCount();
  // Without this an unfinished fade-out would keep lowering the opacity and then close the form
  // that was just shown.
  StopAllRoutines();
  if (IgnoreFade) {
    // A pooled instance may come back from a fade-out at opacity 0.
    m_CanvasGroup->Alpha = 1;
    return;
  }
  m_CanvasGroup->Alpha = 0;
  if (Object().ActiveInHierarchy()) StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, 1, FadeTime));
}

void UGuiForm::Close(bool ignoreFade) {
  StopAllRoutines();
  if (ignoreFade) {
    UIExtension::CloseUIForm(GameEntry::UI(), *this);
  } else if (Object().ActiveInHierarchy()) {
    StartRoutine(CloseCo(FadeTime));
  }
}

Routine UGuiForm::CloseCo(float duration) {
  // The close runs only when the fade reaches 0; a fade stopped earlier drops it, and the form
  // stays open.
  return UIExtension::FadeToAlpha(*m_CanvasGroup, 0, duration, [this] { UIExtension::CloseUIForm(GameEntry::UI(), *this); });
}

void UGuiForm::PlayUISound(int uiSoundId) { SoundExtension::PlayUISound(GameEntry::Sound(), uiSoundId, nullptr); }

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  // Taken before the loop, which changes the form's own SortOrder as well.
  const int oldDepth = Depth();
  UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  CollectCanvases(Object());
  // Group depth 1, depth in group 2 and original depth 3 give 10000 + 200 + 3 = 10203. A nested
  // canvas at 5 then moves to 10203 + 5 - 3 = 10205 and stays 2 above the form.
  const int depth = uiGroupDepth * UGuiGroupHelper::DepthFactor + depthInUIGroup * DepthFactor + m_OriginalDepth;
  for (WidgetCanvas* canvas : m_CachedCanvasContainer) canvas->SortOrder = depth + canvas->SortOrder - oldDepth;
  // Clearing keeps the capacity for the next call.
  m_CachedCanvasContainer.clear();
}

void UGuiForm::CollectCanvases(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (auto* canvas = dynamic_cast<WidgetCanvas*>(component.get()); canvas && !canvas->IsDestroyed())
      m_CachedCanvasContainer.push_back(canvas);
  for (const SceneObject* child : object.Children()) CollectCanvases(*child);
}

}  // namespace crash
