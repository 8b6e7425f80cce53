#pragma once
// Registers the level and hazard components and their file fields with the ComponentRegistry, so
// the game scene and the hazard templates can name them: "Level", "LevelController",
// "CheckPoint", "Mine", "Gear", "GearSlicer", "Cannon", "Bullet", "Slicer", "GenerateSaticMesh",
// "HideByBoundary".

namespace crash {

void RegisterLevelComponents();

}  // namespace crash
