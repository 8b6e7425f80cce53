#pragma once
// The limb table: which character fields a hit on a collider of a given tag reads and writes.
// Tags are compared exactly; a tag outside the table is the body row (id 20).

#include <string>
#include <string_view>
#include <vector>

namespace crash {

class CharacterSetup;
class SceneObject;

/// Which switch and weapon threshold allow a row to be cut.
enum class CutRule { Head, Limbs, Body, Never };

struct LimbRow {
  int Id;
  std::string_view Tag;
  float CharacterSetup::*Health;     // null: the overall health is tested instead
  float CharacterSetup::*MaxHealth;  // null with Health
  float CharacterSetup::*Multiplier;
  std::vector<SceneObject*> CharacterSetup::*Parts;      // null: never cut
  std::vector<SceneObject*> CharacterSetup::*Colliders;  // null with Parts
  bool CharacterSetup::*CutFlag;                         // null with Parts
  std::string CharacterSetup::*Model;                    // null with Parts
  CutRule Rule;
};

const LimbRow& LimbRowForTag(std::string_view tag);

}  // namespace crash
