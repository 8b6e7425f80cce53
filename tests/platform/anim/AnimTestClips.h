#pragma once
// Clips and controllers written in a few lines, for the animation tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorControllerFile.h"

namespace crash::test {

/// A clip turning each named bone through Euler keys: {bone, {{t, {x, y, z}}, ...}}.
inline std::shared_ptr<AnimationClip> MakeClip(
    std::string name, float length, bool loop,
    std::initializer_list<std::pair<std::string, std::vector<std::pair<float, Vec3>>>> curves) {
  auto clip = std::make_shared<AnimationClip>();
  clip->Name = std::move(name);
  clip->Length = length;
  clip->Loop = loop;
  for (const auto& [bone, keys] : curves) {
    BoneCurve curve;
    curve.Bone = bone;
    for (const auto& [t, euler] : keys) curve.Rotations.push_back({t, Quat::Euler(euler)});
    clip->Curves.push_back(std::move(curve));
  }
  return clip;
}

/// Parses a controller from JSON text whose clips come from `clips`; fails the test on problems.
inline std::shared_ptr<const AnimatorController> MakeController(
    const std::string& json, const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips) {
  std::vector<std::string> errors;
  const ClipResolver resolve = [&](const std::string& name, std::string& problem) -> std::shared_ptr<const AnimationClip> {
    const auto it = clips.find(name);
    if (it == clips.end()) problem = "no such clip";
    return it == clips.end() ? nullptr : it->second;
  };
  auto controller = ParseAnimatorController(json, "Test", "Animations/Test.controller.json", resolve, errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  return controller;
}

}  // namespace crash::test
