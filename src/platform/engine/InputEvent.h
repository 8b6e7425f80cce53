#pragma once
// One thing fed to the input layer, as a value: what a ride recording keeps and a replay feeds
// back through Input::Apply, so the game cannot tell a replayed ride from the one recorded.

#include <string>

#include "platform/engine/Math.h"

namespace crash {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  Vec2 Position;
  Vec2 DeltaPosition;
  TouchPhase Phase = TouchPhase::Began;

  bool operator==(const Touch&) const = default;
};

enum class InputEventKind { KeyDown, KeyUp, PointerMove, PointerDown, PointerUp, TouchChange, ScreenSize, Reset };

struct InputEvent {
  InputEventKind Kind = InputEventKind::Reset;
  std::string Key;    // KeyDown, KeyUp
  Vec2 Position;      // PointerMove
  int Button = 0;     // PointerDown, PointerUp
  Touch Finger;       // TouchChange
  int Width = 0, Height = 0;  // ScreenSize

  bool operator==(const InputEvent&) const = default;
};

}  // namespace crash
