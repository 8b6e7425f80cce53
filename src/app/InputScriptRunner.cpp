/*
 * Plays a parsed script into the engine's input as Feed is called with the passing time. A call
 * either finishes the step left by an earlier one, or runs due actions in file order until one
 * leaves a step, so a press and its release fall in different calls. The runner is also a log
 * sink: Write notes when the text awaited by the next action turns up. An action that cannot be
 * carried out is logged as a warning and passed over. Presses, clicks and sticks share the
 * pointer, or fingers in touch mode, so they must agree on who holds it.
 */
#include "app/InputScriptRunner.h"

#include <SDL.h>

#include <array>

#include "app/InputScriptHooks.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/gamepad/VirtualGamepad.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetRect.h"
#include "ui/FormBinding.h"
#include "ui/PressableItems.h"
#include "ui/UGuiForm.h"

namespace crash {
namespace {

/// Real time runs in float frame steps; a due time is not missed by rounding.
constexpr double kTimeTolerance = 1e-6;
constexpr int kPrimaryButton = 0;

const char* AnswerName(VideoAnswer answer) {
  switch (answer) {
    case VideoAnswer::Watch: return "watch";
    case VideoAnswer::Skip: return "skip";
    case VideoAnswer::Fail: return "fail";
  }
  return "?";
}

/// The SDL event a window or a phone sends for the change.
SDL_Event AppChangeEvent(AppChange change) {
  SDL_Event event{};
  switch (change) {
    case AppChange::FocusLost:
    case AppChange::FocusGained:
      // Both focus changes share one event type and differ in window.event, while the two app
      // changes are event types of their own.
      event.type = SDL_WINDOWEVENT;
      event.window.event = change == AppChange::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case AppChange::Background: event.type = SDL_APP_WILLENTERBACKGROUND; break;
    case AppChange::Foreground: event.type = SDL_APP_DIDENTERFOREGROUND; break;
  }
  return event;
}

std::string HandlerList(const FormBinding& binding) {
  std::string list;
  for (const FormBinding::Handler& handler : binding.Handlers()) list += (list.empty() ? "" : ", ") + handler.Name;
  return list;
}

/// The active stick called `name`, or whose ball is called `name`.
VirtualJoystick* FindStick(const World& world, const std::string& name) {
  for (VirtualJoystick* stick : world.FindObjectsOfType<VirtualJoystick>()) {
    // A stick that is switched off is passed over, so an active one of the same name further on
    // can still be found.
    if (!stick->IsActiveAndEnabled()) continue;
    const SceneObject* ball = stick->Ball();
    if (stick->Object().Name() == name || (ball && ball->Name() == name)) return stick;
  }
  return nullptr;
}

}  // namespace

InputScriptRunner::InputScriptRunner(InputScript script) : m_Script(std::move(script)) {
  m_Writing = true;
  for (const std::string& error : m_Script.Errors) Log::Warning("Input script " + error + "; the line is left out");
  m_Writing = false;
  // The sink is registered by address, so the runner must not move while it lives; the destructor
  // takes it out again.
  Log::AddSink(this);
}

InputScriptRunner::~InputScriptRunner() { Log::RemoveSink(this); }

// A pending step counts as unfinished work: after a last `key tap` the key is still down until one
// more Feed releases it.
bool InputScriptRunner::Finished() const { return m_Next >= m_Script.Actions.size() && !m_NextStep; }

void InputScriptRunner::Write(const LogEntry& entry) {
  // Skips the runner's own messages, because a warning quotes its script line and could contain
  // the very text awaited. After the first match further ones are ignored, so repeated lines do
  // not push the due time back.
  if (m_Writing || m_LogSeenAt || m_Next >= m_Script.Actions.size()) return;
  const ScriptAction& next = m_Script.Actions[m_Next];
  // Only the next action's text is watched. The match gets the time of the latest Feed, not its
  // own: a line written after Feed(3.0) with a delay of 0.5 makes the action due from 3.5.
  if (next.Timing == ScriptTiming::AfterLogLine && entry.Message.find(next.LogText) != std::string::npos) m_LogSeenAt = m_Now;
}

bool InputScriptRunner::IsDue(const ScriptAction& action, double now) const {
  switch (action.Timing) {
    case ScriptTiming::At: return now + kTimeTolerance >= action.Seconds;
    // Counts from when the previous action really ran, not from when it was due: one that ran at
    // 2.1 makes a +0.5 action due from 2.6.
    case ScriptTiming::AfterPrevious: return now + kTimeTolerance >= m_LastRun + action.Seconds;
    // Until the text has been seen the action is not due, however much time passes, and it holds
    // back everything after it.
    case ScriptTiming::AfterLogLine: return m_LogSeenAt && now + kTimeTolerance >= *m_LogSeenAt + action.Seconds;
  }
  return false;
}

void InputScriptRunner::Feed(World& world, double now) {
  m_Now = now;
  // A step left over takes the whole call, even if the next action is due, so that the frame sees
  // the release or drag by itself. The member is emptied before the step runs, so nothing the step
  // might leave there is wiped.
  if (m_NextStep) {
    Step step = std::move(m_NextStep);
    m_NextStep = {};
    step(world);
    return;
  }
  while (!m_Quit && m_Next < m_Script.Actions.size() && IsDue(m_Script.Actions[m_Next], now)) {
    // m_Next moves on and the log mark is cleared before Run, so a line logged by others while
    // this action runs already counts for a following `after`. Clearing it afterwards would lose
    // that line.
    const ScriptAction& action = m_Script.Actions[m_Next++];
    m_LastRun = now;
    m_LogSeenAt.reset();
    Run(world, action);
    // Actions that leave no step can run several to a call; one that leaves a step ends the call,
    // or the next action could overwrite it.
    if (m_NextStep) break;
  }
}

void InputScriptRunner::Run(World& world, const ScriptAction& action) {
  Input& input = world.GetInput();
  switch (action.Kind) {
    case ScriptActionKind::KeyDown:
      Note(action, "key " + action.Name + " down");
      return input.PressKey(action.Name);
    case ScriptActionKind::KeyUp:
      Note(action, "key " + action.Name + " up");
      return input.ReleaseKey(action.Name);
    case ScriptActionKind::KeyTap:
      Note(action, "key " + action.Name + " tapped");
      input.PressKey(action.Name);
      // The release waits for the next Feed, so the key is seen as held in between; pressed and
      // released at once, the tap could go unnoticed.
      m_NextStep = [key = action.Name](World& w) { w.GetInput().ReleaseKey(key); };
      return;
    case ScriptActionKind::PressHandler: return RunPressHandler(world, action);
    case ScriptActionKind::PressLevelItem: return RunPressItem(world, action, "LevelItem", std::to_string(action.Level));
    case ScriptActionKind::PressVehicleItem: return RunPressItem(world, action, "VehicleItem", action.Name);
    case ScriptActionKind::PressControlKey: return RunPressItem(world, action, "ControlKey", action.Name);
    case ScriptActionKind::Stick: return RunStick(world, action);
    case ScriptActionKind::StickRelease: return RunStickRelease(world, action);
    case ScriptActionKind::Touch: return RunTouch(world, action);
    case ScriptActionKind::PadDown:
    case ScriptActionKind::PadUp:
    case ScriptActionKind::PadTap: return RunPad(action);
    case ScriptActionKind::Autopilot:
    case ScriptActionKind::Video: return RunHooks(action);
    case ScriptActionKind::Pointer:
      // The mouse holding a stick has its button down, so moving it would drag the stick along
      // instead of just pointing.
      if (LetStickGo(world)) Note(action, "the held stick is let go first: there is one pointer");
      world.GetInput().MovePointer(action.Offset);
      Note(action, "pointer moved");
      return;
    case ScriptActionKind::Click: return RunClick(world, action);
    case ScriptActionKind::App: return RunAppChange(action);
    case ScriptActionKind::Quit:
      Note(action, "quit");
      // Stops the loop in Feed, so actions after the quit are not run.
      m_Quit = true;
      return;
  }
}

void InputScriptRunner::RunPressHandler(World& world, const ScriptAction& action) {
  FrameworkRoot* framework = FrameworkRoot::Current();
  // Without a framework there is no form either, so both cases end in the same warning.
  UGuiForm* form = framework ? FormBinding::FindOpenForm(framework->UI(), action.Name) : nullptr;
  if (!form) return Warn(action, "no form " + action.Name + " is open");
  const FormBinding& binding = FormBinding::Of(*form);
  // The handler is checked before the widget, so a misspelt handler is told apart from one that
  // exists but has no widget bound to it; the first warning lists the names to choose from.
  if (!binding.FindHandler(action.Handler))
    return Warn(action, action.Name + " has no handler " + action.Handler + " (it has " + HandlerList(binding) + ")");
  SceneObject* widget = FormBinding::WidgetBoundTo(*form, action.Handler);
  if (!widget) return Warn(action, "no widget of " + action.Name + " calls " + action.Handler);
  PressObject(world, action, *widget);
}

void InputScriptRunner::RunPressItem(World& world, const ScriptAction& action, const char* kind, const std::string& key) {
  SceneObject* item = PressableItems::Find(world, kind, key);
  if (!item) return Warn(action, std::string("no ") + kind + " " + key + " is on the screen");
  PressObject(world, action, *item);
}

// The common end of all press actions. A hidden widget or one without a rectangle is not pressed,
// whereas a covered one gets a warning and is pressed all the same, so whatever lies on top takes
// the press.
void InputScriptRunner::PressObject(World& world, const ScriptAction& action, SceneObject& widget) {
  if (!widget.ActiveInHierarchy()) return Warn(action, widget.Path() + " is hidden");
  WidgetRect* rect = widget.GetComponent<WidgetRect>();
  if (!rect) return Warn(action, widget.Path() + " has no rectangle to press");
  // In touch mode the press gets a finger of its own, so a held stick can stay held.
  if (!m_Touch && LetStickGo(world)) Note(action, "the held stick is let go first: there is one pointer");
  const Vec2 centre = rect->ScreenCenter();
  if (const PointerEvents* pointer = world.GetService<PointerEvents>()) {
    const WidgetGraphic* hit = pointer->HitTest(centre);
    // A hit on something below the widget counts as the widget, for instance a label inside a
    // button.
    if (!hit || (&hit->Object() != &widget && !hit->Object().IsDescendantOf(widget)))
      Warn(action, widget.Path() + " is covered at its centre by " + (hit ? hit->Object().Path() : std::string("nothing that takes the pointer")) +
                       "; pressed there anyway");
  }
  Note(action, std::string(m_Touch ? "tap " : "press ") + widget.Path());
  Tap(world, centre);
}

// Presses now and leaves the release as the next step. It overwrites m_NextStep, which must
// therefore be empty; Feed sees to that by running no action while a step is pending.
void InputScriptRunner::Tap(World& world, Vec2 point) {
  Input& input = world.GetInput();
  if (m_Touch) {
    // The finger's number goes into the step, so the release lifts this finger and not the one on
    // a stick.
    const int finger = m_Fingers.Down(input, point);
    m_NextStep = [this, finger](World& w) { m_Fingers.Up(w.GetInput(), finger); };
    return;
  }
  input.MovePointer(point);
  input.PressPointer(kPrimaryButton);
  m_NextStep = [](World& w) { w.GetInput().ReleasePointer(kPrimaryButton); };
}

void InputScriptRunner::RunClick(World& world, const ScriptAction& action) {
  if (!m_Touch && LetStickGo(world)) Note(action, "the held stick is let go first: there is one pointer");
  const PointerEvents* pointer = world.GetService<PointerEvents>();
  // The point is wherever the input last had the pointer. A click on nothing is still made, and
  // the log says so.
  const Vec2 point = world.GetInput().PointerPosition();
  const WidgetGraphic* hit = pointer ? pointer->HitTest(point) : nullptr;
  Note(action, std::string(m_Touch ? "tap on " : "click on ") + (hit ? hit->Object().Path() : std::string("nothing that takes the pointer")));
  Tap(world, point);
}

// Releases the held stick, if there is one, and tells whether it did, so callers log only a real
// release. A stick id of 0 means none is held, and a finger of -1 means the mouse button holds it.
bool InputScriptRunner::LetStickGo(World& world) {
  if (m_HeldStick == 0) return false;
  m_HeldStick = 0;
  if (m_StickFinger >= 0) {
    m_Fingers.Up(world.GetInput(), m_StickFinger);
    m_StickFinger = -1;
  } else {
    world.GetInput().ReleasePointer(kPrimaryButton);
  }
  return true;
}

void InputScriptRunner::RunTouch(World& world, const ScriptAction& action) {
  if (action.On == m_Touch) return Note(action, std::string("touch is already ") + (m_Touch ? "on" : "off"));
  // A stick is not carried over from one mode to the other, so while one is held m_StickFinger
  // always fits m_Touch.
  LetStickGo(world);
  m_Touch = action.On;
  Note(action, m_Touch ? "touch on: fingers on the screen from now on" : "touch off: the pointer from now on");
}

void InputScriptRunner::RunStick(World& world, const ScriptAction& action) {
  VirtualJoystick* stick = FindStick(world, action.Name);
  if (!stick) return Warn(action, "no stick " + action.Name + " is on the screen");
  const ObjectId id = stick->Object().Id();
  const Vec2 offset = action.Offset;
  // Each step finds the stick again: it may be gone by the next frame.
  Step drag = [this, id, offset](World& w) {
    SceneObject* object = w.FindObject(id);
    VirtualJoystick* held = object ? object->GetComponent<VirtualJoystick>() : nullptr;
    // If the stick is gone the drag is dropped silently; m_HeldStick stays set, so a later release
    // still lets go of the pointer or finger.
    if (!held) return;
    const Vec2 point = held->ScreenPointForOffset(offset);
    if (m_StickFinger >= 0)
      m_Fingers.Move(w.GetInput(), m_StickFinger, point);
    else
      w.GetInput().MovePointer(point);
  };
  Note(action, "hold stick " + action.Name + " at (" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ")");
  // A stick already held is only moved to the new offset. No press is made and no step is left, so
  // further due actions can run in this same call.
  if (m_HeldStick == id) return drag(world);
  LetStickGo(world);
  Input& input = world.GetInput();
  // The press lands at the rest position and the drag follows in the next Feed, giving the stick a
  // press and then a movement, as from a hand.
  const Vec2 rest = stick->ScreenPointForOffset({});
  if (m_Touch) {
    m_StickFinger = m_Fingers.Down(input, rest);
  } else {
    input.MovePointer(rest);
    input.PressPointer(kPrimaryButton);
  }
  m_HeldStick = id;
  m_NextStep = std::move(drag);
}

void InputScriptRunner::RunStickRelease(World& world, const ScriptAction& action) {
  const VirtualJoystick* stick = FindStick(world, action.Name);
  if (!stick || stick->Object().Id() != m_HeldStick) return Warn(action, "the stick " + action.Name + " is not held");
  Note(action, "release stick " + action.Name);
  LetStickGo(world);
}

void InputScriptRunner::RunHooks(const ScriptAction& action) {
  if (action.Kind == ScriptActionKind::Autopilot) {
    const InputScriptHooks::AutopilotHook& hook = InputScriptHooks::Autopilot();
    if (!hook) return Warn(action, "nothing in this run drives an autopilot");
    // The switch is tested first because off and on both carry Keys as their hands; Hands alone
    // could not tell them apart.
    const char* mode = !action.On ? "off" : action.Hands == AutopilotHands::Touch ? "touch" : action.Hands == AutopilotHands::Pad ? "pad" : "on";
    Note(action, std::string("autopilot ") + mode);
    return hook(action.On, action.Hands);
  }
  const InputScriptHooks::VideoHook& hook = InputScriptHooks::Video();
  if (!hook) return Warn(action, "nothing in this run answers video requests");
  Note(action, std::string("video ") + AnswerName(action.Answer));
  hook(action.Answer);
}

void InputScriptRunner::RunPad(const ScriptAction& action) {
  // Made at the first pad action and then kept, so a script without pad actions plugs in no
  // gamepad.
  if (!m_Pad) m_Pad = std::make_unique<VirtualGamepad>();
  if (!m_Pad->Plugged()) return Warn(action, "no virtual gamepad could be made");
  // Used without a check because InputScript::Parse has refused unknown button names. An action
  // built any other way must keep to that rule.
  const GamepadButton button = *GamepadKeys::ParseButton(action.Name);
  // Down and tap both press here; a tap differs only in the release it leaves as the next step.
  const bool down = action.Kind != ScriptActionKind::PadUp;
  m_Pad->SetButton(button, down);
  Note(action, "pad " + action.Name + (action.Kind == ScriptActionKind::PadTap ? " tapped" : down ? " down" : " up"));
  // The pads are read once a frame: a tap holds the button for one frame.
  if (action.Kind == ScriptActionKind::PadTap) m_NextStep = [this, button](World&) { m_Pad->SetButton(button, false); };
}

void InputScriptRunner::RunAppChange(const ScriptAction& action) {
  // Indexed by the enum value, so the order must stay that of AppChange.
  static constexpr std::array<const char*, 4> kNames = {"focus-lost", "focus-gained", "background", "foreground"};
  const char* name = kNames[static_cast<std::size_t>(action.Change)];
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return Warn(action, "no window hears it (run with a display or SDL_VIDEODRIVER=offscreen)");
  SDL_Event event = AppChangeEvent(action.Change);
  // SDL copies the event into its queue, so the local one may go. The change takes effect when the
  // queue is next read, not in this call.
  if (SDL_PushEvent(&event) < 0) return Warn(action, std::string("SDL refused the event: ") + SDL_GetError());
  Note(action, std::string("app ") + name);
}

void InputScriptRunner::Warn(const ScriptAction& action, const std::string& problem) {
  m_Writing = true;
  Log::Warning("Input script " + m_Script.Name + " line " + std::to_string(action.Line) + " (" + action.Text + "): " + problem);
  m_Writing = false;
}

void InputScriptRunner::Note(const ScriptAction& action, const std::string& what) {
  // The flag covers just this one Log call, so that Write skips the message. Any new message of
  // the runner should go through Note or Warn to keep it from setting off an `after`.
  m_Writing = true;
  Log::Info("Input script " + m_Script.Name + " line " + std::to_string(action.Line) + ": " + what);
  m_Writing = false;
}

}  // namespace crash
