/*
 * Holds the focused widget, its form and the frame as object ids and looks them up again on use,
 * so a widget that is destroyed or hidden simply counts as no focus. EarlyUpdate picks the
 * navigable form, drops the old state when that form changes and turns key presses into moves,
 * slider steps or clicks. BeforeRender then places the frame, which is a child of the form itself.
 * Targets are gathered afresh for each search, so changing lists need no registration.
 */
#include "ui/FormFocus.h"

#include <cmath>
#include <limits>

#include "flow/GameEntry.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/framework/UIFormService.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetSelectable.h"
#include "platform/widgets/WidgetSlider.h"
#include "ui/FormKeys.h"
#include "ui/GameForm.h"
#include "ui/UGuiForm.h"

namespace crash {
namespace {

constexpr const char* kFrameName = "FocusFrame";
constexpr const char* kActivateKey = "Pad A";

// Towards is a unit vector with y up: Move takes dot and cross products with it as distances, and
// StepSlider reads x as the sign of the step.
struct Direction {
  const char* Key;
  Vec2 Towards;
};
constexpr Direction kDirections[] = {
    {"Pad DPad Up", {0, 1}}, {"Pad DPad Down", {0, -1}}, {"Pad DPad Left", {-1, 0}}, {"Pad DPad Right", {1, 0}}};

// A selectable that is not interactable rules the object out even if it has a click listener; an
// object without a selectable can still qualify.
bool IsTarget(const SceneObject& object) {
  const auto* selectable = object.GetComponent<WidgetSelectable>();
  if (selectable && !selectable->IsInteractable()) return false;
  return object.GetComponent<PointerClickListener>() || object.GetComponent<WidgetSlider>();
}

void CollectTargets(SceneObject& object, std::vector<SceneObject*>& out) {
  if (!object.ActiveInHierarchy() || object.Name() == kFrameName) return;
  if (IsTarget(object)) {
    out.push_back(&object);
    return;  // a button's parts are the button
  }
  for (SceneObject* child : object.Children()) CollectTargets(*child, out);
}

void AddBar(SceneObject& frame, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
  SceneObject& bar = frame.GetWorld().CreateObject(name, &frame);
  bar.SetLayer(frame.Layer());
  WidgetRect& rect = WidgetRect::Ensure(bar);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetSizeDelta(size);
  auto* image = bar.AddComponent<WidgetImage>();
  // The bars are drawn above the form's widgets, so they must not catch pointer hits meant for
  // what lies below.
  image->RaycastTarget = false;
  image->SetColor(FormFocus::kFrameColour);
}

}  // namespace

FormFocus* FormFocus::Of(World& world) { return world.GetService<FormFocus>(); }

bool FormFocus::HasFocus(const UGuiForm& form) {
  const FormFocus* focus = Of(form.GetWorld());
  return focus && focus->m_Form == form.Object().Id() && focus->Focused();
}

// A hidden widget reads as null while m_Focused keeps its id, so it can have the focus again once
// it is shown.
SceneObject* FormFocus::Focused() const {
  SceneObject* widget = m_Focused ? m_World.FindObject(m_Focused) : nullptr;
  return widget && widget->ActiveInHierarchy() && !widget->IsDestroyRequested() ? widget : nullptr;
}

UGuiForm* FormFocus::NavigableForm() const {
  if (!GameEntry::IsReady()) return nullptr;
  for (UIFormLogic* logic : GameEntry::UI().GetAllLoadedUIForms()) {
    auto* form = dynamic_cast<UGuiForm*>(logic);
    // The topmost form decides alone: when it is the in-game form the answer is null, and no form
    // below it is tried.
    if (form && FormKeys::IsTopmost(*form)) return dynamic_cast<GameForm*>(form) ? nullptr : form;
  }
  return nullptr;
}

std::vector<SceneObject*> FormFocus::Targets(const UGuiForm& form) {
  std::vector<SceneObject*> targets;
  for (SceneObject* child : form.Object().Children()) CollectTargets(*child, targets);
  return targets;
}

Vec2 FormFocus::CentreOf(SceneObject& widget) { return WidgetRect::Ensure(widget).ScreenCenter(); }

void FormFocus::EarlyUpdate(float, float) {
  const Input& input = m_World.GetInput();
  if (input.GetPointerButtonDown(0)) {
    m_PadInUse = false;
    return Clear();
  }
  UGuiForm* form = NavigableForm();
  // A form shown in this same frame is left alone, so the press that opened it does not also act
  // inside it.
  if (!form || form->ShownFrame() >= m_World.GetTime().FrameCount()) return Clear();
  if (form->Object().Id() != m_Form) {
    Clear();
    m_Form = form->Object().Id();
    // The starting focus is set before the keys are read, so a d-pad press in this frame already
    // moves on from it.
    if (m_PadInUse) FocusNearestCentre(*form);
  }
  for (const Direction& direction : kDirections) {
    if (!input.GetKeyDown(direction.Key)) continue;
    m_PadInUse = true;
    SceneObject* focused = Focused();
    if (!focused) {
      FocusNearestCentre(*form);
    } else if (!StepSlider(*focused, direction.Towards)) {
      Move(*form, direction.Towards);
    }
  }
  // Read after the moves, so A pressed together with a direction clicks the newly focused widget.
  if (SceneObject* focused = Focused(); focused && input.GetKeyDown(kActivateKey)) Activate(*focused);
}

void FormFocus::FocusNearestCentre(const UGuiForm& form) {
  const Input& input = m_World.GetInput();
  const Vec2 centre{input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.5f};
  float best = std::numeric_limits<float>::max();
  for (SceneObject* target : Targets(form)) {
    const float distance = (CentreOf(*target) - centre).Length();
    // On equal distances the earlier target in child order stays.
    if (distance < best) {
      best = distance;
      m_Focused = target->Id();
    }
  }
}

void FormFocus::Move(const UGuiForm& form, Vec2 direction) {
  SceneObject* focused = Focused();
  if (!focused) return;
  const Vec2 from = CentreOf(*focused);
  float best = std::numeric_limits<float>::max();
  for (SceneObject* target : Targets(form)) {
    const Vec2 offset = CentreOf(*target) - from;
    const float along = offset.x * direction.x + offset.y * direction.y;
    // Targets no more than 1 unit ahead are dropped, so a tiny offset within a row does not count
    // as up or down. If nothing lies ahead the focus stays put.
    if (target == focused || along <= 1) continue;
    // Straight on beats a little nearer but off to the side.
    const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
    // Pressing right, a target at offset {100, 0} scores 100, while a nearer one at {60, 30}
    // scores 60 + 2 * 30 = 120 and loses.
    const float score = along + 2 * across;
    if (score < best) {
      best = score;
      m_Focused = target->Id();
    }
  }
}

bool FormFocus::StepSlider(SceneObject& widget, Vec2 direction) const {
  auto* slider = widget.GetComponent<WidgetSlider>();
  // Up and down return false, so EarlyUpdate falls through to Move and the focus can leave the
  // slider.
  if (!slider || direction.x == 0) return false;
  slider->SetValue(slider->Value() + direction.x * 0.1f * (slider->MaxValue() - slider->MinValue()));
  return true;
}

void FormFocus::Activate(SceneObject& widget) const {
  PointerEvent click;
  click.Position = click.PressPosition = CentreOf(widget);
  click.Hit = &widget;
  for (PointerClickListener* listener : widget.GetComponents<PointerClickListener>()) listener->OnPointerClick(click);
}

// m_PadInUse is kept, which lets the next form start with a focus after this one closes.
void FormFocus::Clear() {
  m_Form = 0;
  m_Focused = 0;
  HideFrame();
}

SceneObject& FormFocus::Frame(SceneObject& formRoot) {
  SceneObject* frame = m_Frame ? m_World.FindObject(m_Frame) : nullptr;
  if (frame && frame->Parent() == &formRoot) return *frame;
  // A frame left in this form by an earlier visit is found by name and used again before a new one
  // is built.
  frame = formRoot.FindChild(kFrameName);
  if (!frame) {
    frame = &m_World.CreateObject(kFrameName, &formRoot);
    frame->SetLayer(formRoot.Layer());
    WidgetRect::Ensure(*frame);
    const float t = kFrameThickness;
    AddBar(*frame, "Top", {0, 1}, {1, 1}, {t, t});
    AddBar(*frame, "Bottom", {0, 0}, {1, 0}, {t, t});
    AddBar(*frame, "Left", {0, 0}, {0, 1}, {t, t});
    AddBar(*frame, "Right", {1, 0}, {1, 1}, {t, t});
  }
  m_Frame = frame->Id();
  return *frame;
}

void FormFocus::HideFrame() {
  SceneObject* frame = m_Frame ? m_World.FindObject(m_Frame) : nullptr;
  if (frame) frame->SetActive(false);
}

void FormFocus::BeforeRender() {
  SceneObject* focused = Focused();
  SceneObject* root = m_Form ? m_World.FindObject(m_Form) : nullptr;
  if (!focused || !root) return HideFrame();
  SceneObject& frame = Frame(*root);
  frame.SetActive(true);
  // Last among the form's children, so it draws over every widget of the form.
  if (root->Children().back() != &frame) frame.SetAsLastSibling();
  WidgetRect& rootRect = WidgetRect::Ensure(*root);
  const WidgetBox box = WidgetRect::Ensure(*focused).ScreenBox();
  // The widget may be nested at any depth, so its screen box is brought into the root's local
  // space, where the frame lives.
  const Vec2 min = rootRect.ScreenToLocal(box.Min);
  const Vec2 max = rootRect.ScreenToLocal(box.Max());
  WidgetRect& rect = WidgetRect::Ensure(frame);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetAnchoredPosition((min + max) * 0.5f - rootRect.LocalBox().Center());
  // The margin counts on both sides: a widget of 200 by 50 gets a frame of 216 by 66.
  rect.SetSizeDelta(max - min + Vec2{2 * kFrameMargin, 2 * kFrameMargin});
}

}  // namespace crash
