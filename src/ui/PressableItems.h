#pragma once
// The list entries that input scripts press by kind and key ("press LevelItem 3" finds kind
// "LevelItem", key "3"; "press VehicleItem Bike" kind "VehicleItem", key "Bike"). An entry
// component adds its object when it is enabled and removes it when it is disabled, so only the
// entries of a list on screen can be found. Objects are kept by id: a destroyed one is skipped.
// Main thread only.

#include <string>
#include <string_view>

namespace crash {

class SceneObject;
class World;

class PressableItems {
 public:
  static void Add(std::string kind, std::string key, const SceneObject& item);
  static void Remove(std::string_view kind, std::string_view key, const SceneObject& item);
  /// The entry added last under that kind and key whose object is alive and active, or null.
  static SceneObject* Find(const World& world, std::string_view kind, std::string_view key);
};

}  // namespace crash
