/*
 * Adds healing amounts to the overall health or to limb healths. Limb requests reach the
 * character's fields through one table of member pointers, so a new limb needs a row there and a
 * higher kLimbCount. The overall health stands outside that table, and healing limbs does not
 * change it.
 */
#include "ragdoll/LimbHealing.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/engine/Log.h"
#include "ragdoll/CharacterSetup.h"

namespace crash::LimbHealing {
namespace {

using C = CharacterSetup;
struct Pair {
  const char* Name;
  float C::*Health;
  float C::*Maximum;
};

// The position here is the healing index, which differs from LimbRow's Id after the arms: extra1
// is 9 here but 11 there, because the two body rows have no health pair.
constexpr std::array<Pair, kLimbCount> kPairs = {{
    {"headHealth", &C::headHealth, &C::maxHeadHealth},
    {"rightHandHealth", &C::rightHandHealth, &C::maxRightHandHealth},
    {"leftHandHealth", &C::leftHandHealth, &C::maxLeftHandHealth},
    {"rightLegHealth", &C::rightLegHealth, &C::maxRightLegHealth},
    {"leftLegHealth", &C::leftLegHealth, &C::maxLeftLegHealth},
    {"rightUpperArmHealth", &C::rightUpperArmHealth, &C::maxRightUpperArmHealth},
    {"leftUpperArmHealth", &C::leftUpperArmHealth, &C::maxLeftUpperArmHealth},
    {"rightForArmHealth", &C::rightForArmHealth, &C::maxRightForArmHealth},
    {"leftForArmHealth", &C::leftForArmHealth, &C::maxLeftForArmHealth},
    {"extra1Health", &C::extra1Health, &C::maxExtra1Health},
    {"extra2Health", &C::extra2Health, &C::maxExtra2Health},
    {"extra3Health", &C::extra3Health, &C::maxExtra3Health},
    {"extra4Health", &C::extra4Health, &C::maxExtra4Health},
}};

void Report(const C& setup, const char* name, float before, float after, float maximum) {
  Log::Info("Healing \"" + setup.Object().Name() + "\": " + name + " " + AmountText(before) + " -> " + AmountText(after) +
            " (at most " + AmountText(maximum) + ")");
}

void Add(C& setup, const Pair& pair, float amount) {
  float& value = setup.*pair.Health;
  const float before = value;
  // At 90 of 100, adding 25 gives min(115, 100) = 100. A value already above its maximum is pulled
  // down to it, even by an amount of 0.
  value = std::min(value + amount, setup.*pair.Maximum);
  Report(setup, pair.Name, before, value, setup.*pair.Maximum);
}

}  // namespace

std::string AmountText(float value) {
  char buffer[32];
  // to_chars writes no terminating null, so the string's end must come from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void AddHealth(C& setup, float amount) {
  const float before = setup.health;
  setup.health = std::min(setup.health + amount, setup.maxHealth);
  Report(setup, "health", before, setup.health, setup.maxHealth);
}

void AddToAllLimbs(C& setup, float amount) {
  for (const Pair& pair : kPairs) Add(setup, pair, amount);
}

void AddToLimb(C& setup, float amount, int healingIndex) {
  // The range is tested before the cast, since a negative index would turn into a huge size_t.
  if (healingIndex >= 0 && healingIndex < kLimbCount) Add(setup, kPairs[static_cast<std::size_t>(healingIndex)], amount);
}

}  // namespace crash::LimbHealing
