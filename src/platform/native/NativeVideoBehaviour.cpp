/*
 * Converts the advertisement behaviours to and from their lower-case names; parsing compares
 * against the naming switch, so each word is spelled in one place.
 */
#include "platform/native/NativeVideoBehaviour.h"

#include <array>

namespace crash {
namespace {
// Parsing finds only what is listed here, so a new enumerator needs an entry as well as a case in
// the switch.
constexpr std::array kBehaviours = {NativeVideoBehaviour::Watch, NativeVideoBehaviour::Skip, NativeVideoBehaviour::Fail,
                                    NativeVideoBehaviour::Throw};
}  // namespace

std::string_view NativeVideoBehaviourName(NativeVideoBehaviour behaviour) {
  switch (behaviour) {
    case NativeVideoBehaviour::Watch: return "watch";
    case NativeVideoBehaviour::Skip: return "skip";
    case NativeVideoBehaviour::Fail: return "fail";
    case NativeVideoBehaviour::Throw: return "throw";
  }
  return "watch";
}

std::optional<NativeVideoBehaviour> ParseNativeVideoBehaviour(std::string_view name) {
  for (NativeVideoBehaviour behaviour : kBehaviours)
    if (NativeVideoBehaviourName(behaviour) == name) return behaviour;
  return std::nullopt;
}

}  // namespace crash
