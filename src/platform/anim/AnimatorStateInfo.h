#pragma once
// A record of where one layer of an Animator stands: taken by value, it does not change when
// the Animator moves on.

#include <string>
#include <string_view>

namespace crash {

struct AnimatorStateInfo {
  std::string Name;          // the state's name; "" when the Animator has no controller
  float NormalizedTime = 0;  // laps played: 0..1 in the first, above 1 once a one-shot clip has ended
  float Length = 0;          // seconds of one lap at speed 1
  bool Loop = false;

  bool IsName(std::string_view name) const { return Name == name; }
};

}  // namespace crash
