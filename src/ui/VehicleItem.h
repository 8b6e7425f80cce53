#pragma once
// One vehicle of the vehicle list: its picture and its name in the player's language, a lock while its unlock flag in
// the settings store is false, and a highlight while it is the chosen one. The motorbike is
// always free; the bicycle, the flying chair and the car are unlocked by watching a rewarded
// video named after them, after which the entry unlocks itself (EventUnlockVehicleSuccess) and the player
// taps it again to ride. A component on the entry template's root, which carries the entry's
// button (bound to "OnClicked"); input scripts find the entry as "VehicleItem <name>" while it
// is shown. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/VehicleTable.h"
#include "platform/engine/Component.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class SelectVehicleForm;
class WidgetImage;
class WidgetText;

class VehicleItem : public Component {
 public:
  static constexpr const char* kPressableKind = "VehicleItem";
  /// The vehicles of the list, by position.
  static constexpr std::array<std::string_view, 4> kVehicles = {Vehicles::MotorBike.Name, Vehicles::Bike.Name,
                                                                Vehicles::FlyChair.Name, Vehicles::Car.Name};
  static constexpr int kVehicleCount = static_cast<int>(kVehicles.size());

  // Layout.
  /// The card's background: selectSprites[0] while chosen, selectSprites[1] otherwise.
  WidgetImage* bg = nullptr;
  /// The vehicle's name, from the dictionary key "Vehicle.<Itemtype>" ("Vehicle.Bike").
  WidgetText* nameText = nullptr;
  WidgetImage* icon = nullptr;
  /// The lock badge, shown while the vehicle is locked.
  SceneObject* lockImg = nullptr;
  std::vector<std::string> icons;
  std::vector<std::string> selectSprites;

  /// The vehicle's name ("MotorBike", "Bike", "FlyChair").
  std::string Itemtype;
  bool IsSelected = false;
  bool IsLocked = true;
  /// Run when an unlocked entry is tapped, before the choice is stored; set by the list.
  std::function<void(VehicleItem&)> action;

  static void Register();

  /// Fills the entry for list position `index` of `selectVehicleForm`.
  void Init(int index, SelectVehicleForm* selectVehicleForm);
  void SetSelected();
  void SetUnselected();
  /// A locked vehicle asks for its video; an unlocked one is chosen.
  void OnClicked();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRewardVideoSuccess(EventSender sender, const GameEventArgs& e);
  void ShowLock(bool locked);
  void Announce();
  void SetBackground(std::size_t sprite);

  SelectVehicleForm* selectVehicleForm = nullptr;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
