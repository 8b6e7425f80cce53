/*
 * Plays a set of held keys as touches: Apply steers one finger on the shown stick and taps the
 * chair's buttons, while HoldSpeedUp works a third finger separately. A finger number of -1 means
 * that finger is up. Apply belongs once in each frame, because it ends the previous call's tap and
 * steps the axes by the time passed.
 */
#include "app/AutopilotTouchHands.h"

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {

constexpr const char* kInGameForm = "GameForm(Clone)";

float KeyPair(const std::unordered_set<std::string>& held, const char* negative, const char* positive) {
  return (held.count(positive) ? 1.0f : 0.0f) - (held.count(negative) ? 1.0f : 0.0f);
}

}  // namespace

VirtualJoystick* AutopilotTouchHands::ShownStick() const {
  SceneObject* form = m_World.Find(kInGameForm);
  if (!form || !form->ActiveInHierarchy()) return nullptr;
  for (VirtualJoystick* stick : form->GetComponentsInChildren<VirtualJoystick>())
    if (stick->IsActiveAndEnabled()) return stick;
  return nullptr;
}

bool AutopilotTouchHands::ShownCentre(const char* path, Vec2& centre) const {
  SceneObject* form = m_World.Find(kInGameForm);
  SceneObject* widget = form ? form->FindChild(path) : nullptr;
  WidgetRect* rect = widget && widget->ActiveInHierarchy() ? widget->GetComponent<WidgetRect>() : nullptr;
  if (!rect) return false;
  centre = rect->ScreenCenter();
  return true;
}

void AutopilotTouchHands::Apply(const std::unordered_set<std::string>& held, float seconds) {
  Input& input = m_World.GetInput();
  if (m_TapFinger >= 0) {  // a tap lasts one frame
    m_Fingers.Up(input, m_TapFinger);
    m_TapFinger = -1;
  }
  m_Axes = {Input::StepAxis(m_Axes.x, KeyPair(held, "A", "D"), seconds),
            Input::StepAxis(m_Axes.y, KeyPair(held, "S", "W"), seconds)};
  VirtualJoystick* stick = ShownStick();
  // Lifting the finger here makes the branch below press afresh on the new stick instead of
  // dragging the old touch across.
  if (stick && stick->Object().Id() != m_Stick && m_StickFinger >= 0) {  // another vehicle's stick now
    m_Fingers.Up(input, m_StickFinger);
    m_StickFinger = -1;
  }
  if (stick) {
    Vec2 offset = m_Axes;
    // Two full axes have a length of about 1.41; scaling to 1 gives about 0.71 on each and keeps
    // the finger within the stick's radius.
    if (offset.Length() > 1) offset = offset * (1 / offset.Length());
    const Vec2 point = stick->ScreenPointForOffset(offset * stick->EffectiveRadius());
    if (m_StickFinger < 0) {
      m_StickFinger = m_Fingers.Down(input, point);
      m_Stick = stick->Object().Id();
    } else {
      m_Fingers.Move(input, m_StickFinger, point);
    }
  }
  const bool space = held.count("Space") > 0;
  Vec2 button;
  // Only a change of Space from up to down taps, so holding it does not repeat. The land button is
  // looked for only when the fly button is not shown.
  if (space && !m_SpaceHeld &&
      (ShownCentre("FlyChairControl/FlyButton", button) || ShownCentre("FlyChairControl/FlyDownButton", button)))
    m_TapFinger = m_Fingers.Down(input, button);
  m_SpaceHeld = space;
}

float AutopilotTouchHands::Axis(const std::string& axis) const {
  if (axis == "Horizontal") return m_Axes.x;
  if (axis == "Vertical") return m_Axes.y;
  return 0;
}

bool AutopilotTouchHands::HoldSpeedUp(bool down) {
  Input& input = m_World.GetInput();
  if (!down) {
    if (m_SpeedUpFinger >= 0) m_Fingers.Up(input, m_SpeedUpFinger);
    m_SpeedUpFinger = -1;
    return true;
  }
  Vec2 centre;
  if (!ShownCentre("CarControl/SpeedUp", centre)) return false;
  // A finger already down is kept, so calling this each frame does not press again.
  if (m_SpeedUpFinger < 0) m_SpeedUpFinger = m_Fingers.Down(input, centre);
  return true;
}

void AutopilotTouchHands::LetGo() {
  Input& input = m_World.GetInput();
  for (int* finger : {&m_StickFinger, &m_TapFinger, &m_SpeedUpFinger}) {
    if (*finger >= 0) m_Fingers.Up(input, *finger);
    *finger = -1;
  }
  // Clearing this state makes the next Apply start from a centred stick, and a Space still held
  // then counts as a new press.
  m_Stick = 0;
  m_Axes = {};
  m_SpaceHeld = false;
}

}  // namespace crash
