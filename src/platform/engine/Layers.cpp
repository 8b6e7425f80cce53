/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and bit
 * masks. Slots start empty unless seeded here, and renaming a slot changes every later lookup.
 */
#include "platform/engine/Layers.h"

#include <array>

namespace crash {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Targetable Object";
    n[9] = "Limb";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // An unnamed slot holds "", so without this test an empty name would match the first of them,
  // layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // An unknown name gives -1, which Bit turns into 0; "Water" and "UI" give 16 | 32 = 48.
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

}  // namespace crash
