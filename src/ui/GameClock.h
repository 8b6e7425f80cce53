#pragma once
// The level clock as players read it: elapsed seconds shown as hours, minutes and seconds of two
// digits each ("00:01:05" after 65.4 s). Only whole seconds count, so the display changes when a
// second is complete (59.9 s still reads 00:00:59). The in-game form's running clock and the
// level list's best times both show time this way.

#include <string>

namespace crash {

struct ClockParts {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

class GameClock {
 public:
  /// The running clock starts again from 0 once this many minutes have gone (24 hours).
  static constexpr int kMinutesPerCycle = 1440;

  /// The whole hours, minutes (0..59) and seconds (0..59) of `seconds`; the fraction is dropped.
  /// A negative time or one that is not a number (a damaged record) reads as 0.
  static ClockParts Split(float seconds);
  /// "HH:MM:SS", two digits at least in each part.
  static std::string Format(const ClockParts& parts);
  static std::string Format(float seconds) { return Format(Split(seconds)); }
};

}  // namespace crash
