#pragma once
// Named layers 0..31. A layer mask has bit (1 << layer) set for each layer it includes.
// Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// 8 "Targetable Object", 9 "Limb". Any other index (13, say) is usable unnamed or named later.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace crash {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;

  /// The index of the named layer, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of the layer, or "" for an unnamed one.
  static const std::string& LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  /// The mask of the named layers; unknown names are skipped.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
};

}  // namespace crash
