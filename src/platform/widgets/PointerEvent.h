#pragma once
// What a pointer notification tells a widget. Positions are screen pixels, origin bottom-left,
// y up. Only the primary button (the left mouse button, or the first finger) presses widgets,
// so Button is always Primary today; handlers that must ignore other buttons check it anyway.

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

enum class PointerButton { Primary, Secondary, Middle };

struct PointerEvent {
  Vec2 Position;
  /// Movement since the previous frame.
  Vec2 Delta;
  /// Where the current press began (the position at the last press when none is held).
  Vec2 PressPosition;
  PointerButton Button = PointerButton::Primary;
  /// The topmost widget's object under the pointer, or nullptr; valid during the call only.
  SceneObject* Hit = nullptr;
  bool Dragging = false;
};

}  // namespace crash
