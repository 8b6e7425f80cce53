#include "ragdoll/LimbHealing.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ragdoll/CharacterSetup.h"

namespace crash::LimbHealing {
namespace {

using C = CharacterSetup;
using Pair = std::pair<float C::*, float C::*>;

constexpr std::array<Pair, kLimbCount> kPairs = {{
    {&C::headHealth, &C::maxHeadHealth},
    {&C::rightHandHealth, &C::maxRightHandHealth},
    {&C::leftHandHealth, &C::maxLeftHandHealth},
    {&C::rightLegHealth, &C::maxRightLegHealth},
    {&C::leftLegHealth, &C::maxLeftLegHealth},
    {&C::rightUpperArmHealth, &C::maxRightUpperArmHealth},
    {&C::leftUpperArmHealth, &C::maxLeftUpperArmHealth},
    {&C::rightForArmHealth, &C::maxRightForArmHealth},
    {&C::leftForArmHealth, &C::maxLeftForArmHealth},
    {&C::extra1Health, &C::maxExtra1Health},
    {&C::extra2Health, &C::maxExtra2Health},
    {&C::extra3Health, &C::maxExtra3Health},
    {&C::extra4Health, &C::maxExtra4Health},
}};

void Add(C& setup, const Pair& pair, float amount) {
  float& value = setup.*pair.first;
  value = std::min(value + amount, setup.*pair.second);
}

}  // namespace

void AddHealth(C& setup, float amount) { setup.health = std::min(setup.health + amount, setup.maxHealth); }

void AddToAllLimbs(C& setup, float amount) {
  for (const Pair& pair : kPairs) Add(setup, pair, amount);
}

void AddToLimb(C& setup, float amount, int healingIndex) {
  if (healingIndex >= 0 && healingIndex < kLimbCount) Add(setup, kPairs[static_cast<std::size_t>(healingIndex)], amount);
}

}  // namespace crash::LimbHealing
