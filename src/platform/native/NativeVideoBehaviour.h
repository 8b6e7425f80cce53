#pragma once
// How the desktop native layer answers advertisement requests, so a run or a test can drive
// every path the phone's layer can take.

#include <optional>
#include <string_view>

namespace crash {

enum class NativeVideoBehaviour {
  Watch,  // the advertisement shows and counts down; a rewarded video then reports success
  Skip,   // the advertisement shows and is skipped a moment later; a rewarded video reports failure
  Fail,   // nothing shows; a rewarded video reports failure
  Throw,  // the native method throws, as a broken advertisement service would
};

/// "watch", "skip", "fail" or "throw".
std::string_view NativeVideoBehaviourName(NativeVideoBehaviour behaviour);
/// The behaviour of that name, or nothing.
std::optional<NativeVideoBehaviour> ParseNativeVideoBehaviour(std::string_view name);

}  // namespace crash
