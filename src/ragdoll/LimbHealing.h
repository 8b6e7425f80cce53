#pragma once
// The arithmetic of healing a CharacterSetup: amounts added and clamped to each maximum (a
// negative amount lowers a health and is not clamped below). Every change is logged with the
// value before and after.

#include <string>

namespace crash {

class CharacterSetup;

namespace LimbHealing {

/// The healing indexes: the limb health pairs in declaration order (head 0 ... extra4 12).
constexpr int kLimbCount = 13;

/// A health value as its shortest text ("50", "62.5").
std::string AmountText(float value);

void AddHealth(CharacterSetup& setup, float amount);
void AddToAllLimbs(CharacterSetup& setup, float amount);
/// Any index outside 0..12 heals nothing.
void AddToLimb(CharacterSetup& setup, float amount, int healingIndex);

}  // namespace LimbHealing
}  // namespace crash
