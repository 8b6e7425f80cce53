#pragma once
// Fingers on the screen for the input scripts and the autopilot's touch hands: each touch, move
// and lift is made into the SDL finger event a touch screen sends (positions as fractions of the
// screen, y down) and applied through WindowEvents, so it takes the path a phone's touches take.
// Each finger down gets a new id, starting from the one given (so two users keep theirs apart).
// Main thread only.

#include <unordered_map>

#include "platform/engine/Math.h"

namespace crash {

class Input;

class ScreenFingers {
 public:
  explicit ScreenFingers(int firstId) : m_NextId(firstId) {}

  /// Puts a new finger down at `screenPoint` (pixels, origin bottom-left); returns its id.
  int Down(Input& input, Vec2 screenPoint);
  void Move(Input& input, int finger, Vec2 screenPoint);
  void Up(Input& input, int finger);

 private:
  void Send(Input& input, unsigned type, int finger, Vec2 screenPoint);

  int m_NextId;
  /// Where each finger down is, for the moves' deltas and the lift.
  std::unordered_map<int, Vec2> m_Down;
};

}  // namespace crash
