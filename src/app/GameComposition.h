#pragma once
// What every game world is made of: the component types the game's scenes, templates and layouts
// may name, and the world services they rely on, in their frame orders. The game, the course
// flight and the benchmarks all build their worlds from here, so none of them can miss a type a
// shipped file names.

#include <filesystem>

namespace crash {

class World;

/// Frame orders of the game's world services.
struct GameServiceOrder {
  /// The physics world steps before anything else that joins the frame.
  static constexpr int Physics = 0;
  /// Animation assets are only looked up; where they sit among the systems does not matter.
  static constexpr int Animation = 10;
};

/// Registers every layer's component types, platform first. Registering twice is harmless.
void RegisterGameComponents();

/// Adds the physics world, the animation assets (models, clips, controllers under `assetsRoot`)
/// and the forms' gamepad focus to `world`, unless it already has them.
void AddGameServices(World& world, const std::filesystem::path& assetsRoot);

}  // namespace crash
