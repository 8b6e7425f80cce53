#pragma once
// Plays an input script through the world's input layer, as a player's hands would:
//   - keys are pressed and released on the input layer (a tap: down one frame, up the next);
//   - a press moves the pointer to the centre of the widget's rectangle on the screen and puts
//     the primary button down, and lets it up in the next frame; the widget is the one the open
//     form's layout binds to the handler (FormBinding), or the list entry the entry components
//     registered (PressableItems);
//   - a stick is held by putting the pointer down at its rest and dragging it, in the next frame,
//     to the point that holds the ball at the offset; it stays held until "release" (or until a
//     press needs the pointer: there is one pointer, so the stick is let go first);
//   - after "touch on" the hands are fingers on the screen (ScreenFingers): a press or click is
//     a new finger down, lifted in the next frame, and a stick keeps its own finger, so it stays
//     held while other fingers press; "touch off" lifts the stick's finger and goes back to the
//     pointer;
//   - autopilot and video answers go to the hooks of InputScriptHooks;
//   - an app change is put on SDL's event queue as the window or the phone would put it, so the
//     window reads it with the next frame's events (only where there is a window).
// An action that cannot be carried out (no such form open, no such widget, nothing registered
// for it) is logged as a warning naming the script line, and the script goes on. Each action
// run is logged as an information line. The runner listens to the log for "after" lines (its own
// lines never count).
//
// Feed it once a frame, after the platform's events and before the world's frame. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "app/ScreenFingers.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/gamepad/VirtualGamepad.h"

namespace crash {

class World;

class InputScriptRunner : public LogSink {
 public:
  /// Logs each of the script's bad lines as a warning and starts listening to the log.
  explicit InputScriptRunner(InputScript script);
  ~InputScriptRunner() override;
  InputScriptRunner(const InputScriptRunner&) = delete;
  InputScriptRunner& operator=(const InputScriptRunner&) = delete;

  /// Carries out what is due at `now`, seconds of real time since the start of the run at the
  /// start of this frame: first the second step of the action before, if it has one (and then
  /// nothing else this frame); else every due action in order, up to one that needs a second step.
  void Feed(World& world, double now);
  /// A "quit" has run: the run should end after this frame.
  bool QuitRequested() const { return m_Quit; }
  /// Every action and its second step have run.
  bool Finished() const;

  void Write(const LogEntry& entry) override;

 private:
  using Step = std::function<void(World&)>;

  bool IsDue(const ScriptAction& action, double now) const;
  void Run(World& world, const ScriptAction& action);
  void RunPressHandler(World& world, const ScriptAction& action);
  void RunPressItem(World& world, const ScriptAction& action, const char* kind, const std::string& key);
  void RunClick(World& world, const ScriptAction& action);
  void RunStick(World& world, const ScriptAction& action);
  void RunStickRelease(World& world, const ScriptAction& action);
  void RunHooks(const ScriptAction& action);
  void RunPad(const ScriptAction& action);
  void RunTouch(World& world, const ScriptAction& action);
  /// Puts the pointer, or a new finger, down at `point` this frame and up the next.
  void Tap(World& world, Vec2 point);
  void RunAppChange(const ScriptAction& action);
  /// Presses the widget's object (or says why it cannot), letting a held stick go first.
  void PressObject(World& world, const ScriptAction& action, SceneObject& widget);
  /// Lets a held stick go this frame; true when one was held.
  bool LetStickGo(World& world);
  void Warn(const ScriptAction& action, const std::string& problem);
  void Note(const ScriptAction& action, const std::string& what);

  InputScript m_Script;
  std::size_t m_Next = 0;
  double m_Now = 0;
  double m_LastRun = 0;
  /// When a log line the next action waits for was seen (the frame's start time).
  std::optional<double> m_LogSeenAt;
  /// The second step of the last action, run at the next Feed.
  Step m_NextStep;
  ObjectId m_HeldStick = 0;
  bool m_Touch = false;
  ScreenFingers m_Fingers{1};
  int m_StickFinger = -1;
  /// The "pad" actions' gamepad, plugged in at the first of them.
  std::unique_ptr<VirtualGamepad> m_Pad;
  bool m_Quit = false;
  bool m_Writing = false;
};

}  // namespace crash
