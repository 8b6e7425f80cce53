#pragma once
// The vehicle list: the motorbike, the bicycle and the flying chair (VehicleItem), built from the
// entry template below `content` at the first open of the instance. Tapping a locked vehicle
// asks for its unlocking video; tapping an unlocked one chooses it and starts the game through
// the menu procedure. Enter takes the highlighted vehicle; back (or Esc) returns to the level
// list in the survival mode and to the menu in the challenge mode. Opened with the menu
// procedure as user data.

#include <string>

#include "data/VehicleType.h"
#include "platform/engine/Math.h"
#include "ui/UGuiForm.h"

namespace crash {

class ProcedureMenu;
class VehicleItem;

class SelectVehicleForm : public UGuiForm {
 public:
  /// The list's container (layout).
  SceneObject* content = nullptr;
  /// The entry template's layout name (layout), a VehicleItem at its root.
  std::string vehicleItemTemplate = "VehicleItem";
  /// An entry's size and the gap between entries, in reference pixels (layout).
  Vec2 cellSize{330, 420};
  Vec2 cellSpacing{40, 0};
  /// Kept for the in-game form; nothing writes it.
  VehicleType currentType = VehicleType::Bicycle;

  static void Register();

  /// Builds the three entries unless they are there; the first becomes the chosen one.
  void Init();
  void OnVehicleClick(VehicleItem& item);
  void OnBackButtonClick();

  VehicleItem* CurrentItem() const { return curItem; }
  /// Moves the highlight to `item`, the one Enter takes.
  void Highlight(VehicleItem& item);

 protected:
  /// Opened with the ProcedureMenu.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  ProcedureMenu* m_ProcedureMenu = nullptr;
  VehicleItem* curItem = nullptr;
};

}  // namespace crash
