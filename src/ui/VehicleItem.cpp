/*
 * Each entry of the vehicle list shows one vehicle and turns a tap into either a video request or
 * a choice. Init ties the entry to a position and names it, and from then on that name is the key
 * for everything: the settings flag, the dictionary text, the PressableItems registration and the
 * unlock event. OnClicked compares the stored flag with the entry's own lock state, and the unlock
 * event later clears that state.
 */
#include "ui/VehicleItem.h"


#include "data/Constant.h"
#include "flow/EventUnlockVehicleSuccess.h"
#include "flow/GameEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/SettingStore.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetText.h"
#include "ui/ElementFields.h"
#include "ui/FormAds.h"
#include "ui/LocalizedString.h"
#include "ui/PressableItems.h"
#include "ui/SelectVehicleForm.h"

namespace crash {
namespace {

void ShowSprite(WidgetImage* image, const std::vector<std::string>& sprites, std::size_t index) {
  // An index past the list leaves the picture as it was, so a short sprite list in the layout is
  // harmless.
  if (image && index < sprites.size()) image->SetSpriteName(sprites[index]);
}

}  // namespace

void VehicleItem::Register() {
  auto type = ComponentRegistry::Instance().Register<VehicleItem>("VehicleItem");
  ElementFields::Widget(type, "VehicleItem", "bg", &VehicleItem::bg);
  ElementFields::Widget(type, "VehicleItem", "nameText", &VehicleItem::nameText);
  ElementFields::Widget(type, "VehicleItem", "icon", &VehicleItem::icon);
  ElementFields::Widget(type, "VehicleItem", "lockImg", &VehicleItem::lockImg);
  type.Field("icons", &VehicleItem::icons)
      .Field("selectSprites", &VehicleItem::selectSprites);
}

void VehicleItem::Awake() {
  OnMessage("OnClicked", [this](const std::string&) { OnClicked(); });
}

void VehicleItem::Start() {
  // Subscribed from Start until OnDestroy, not per enabling, so an entry that is disabled
  // meanwhile still hears its unlock.
  m_Subscriptions.Add(GameEntry::Event(), EventUnlockVehicleSuccess::EventId(), EventHandler(this, &VehicleItem::OnRewardVideoSuccess));
}

void VehicleItem::OnDestroy() {
  m_Subscriptions.Clear();
}

void VehicleItem::OnEnable() { Announce(); }

void VehicleItem::OnDisable() {
  if (!Itemtype.empty()) PressableItems::Remove(kPressableKind, Itemtype, Object());
}

void VehicleItem::Announce() {
  // Reached from both OnEnable and Init, since either may come first: before Init there is no name
  // to register, and an Init on an inactive entry leaves the registering to OnEnable.
  if (!Itemtype.empty() && Object().ActiveInHierarchy()) PressableItems::Add(kPressableKind, Itemtype, Object());
}

void VehicleItem::Init(int index, SelectVehicleForm* form) {
  selectVehicleForm = form;
  SettingStore& settings = GameEntry::Setting();
  // Must come before the flag is read below, or the free first vehicle would show as locked on a
  // fresh store.
  settings.SetBool(kVehicles[0], true);
  const auto position = static_cast<std::size_t>(index);
  ShowSprite(icon, icons, position);
  GetNode().SetLocalScale({1, 1, 1});
  // The old name has to go before Itemtype changes, because OnDisable removes only the current
  // one.
  if (!Itemtype.empty()) PressableItems::Remove(kPressableKind, Itemtype, Object());
  Itemtype = index >= 0 && index < kVehicleCount ? std::string(kVehicles[position]) : "";
  if (nameText) nameText->SetText(Itemtype.empty() ? "" : LocalizedString::Get("Vehicle." + Itemtype));
  ShowLock(!settings.GetBool(Itemtype, false));
  Announce();
}

void VehicleItem::ShowLock(bool locked) {
  IsLocked = locked;
  if (lockImg) lockImg->SetActive(locked);
}

void VehicleItem::SetBackground(std::size_t sprite) { ShowSprite(bg, selectSprites, sprite); }

void VehicleItem::SetSelected() {
  SetBackground(0);
  IsSelected = true;
}

void VehicleItem::SetUnselected() {
  SetBackground(1);
  IsSelected = false;
}

void VehicleItem::OnClicked() {
  const bool rewarded = Vehicles::Find(Itemtype) != nullptr;
  // The stored flag is read afresh on each tap, so the badge alone never lets a rewarded vehicle
  // through.
  if (rewarded && !GameEntry::Setting().GetBool(Itemtype, false)) {
    // The highlight follows the player's choice, so Enter after the video rides what it unlocked.
    if (selectVehicleForm) selectVehicleForm->Highlight(*this);
    return FormAds::ShowRewardedVideoAd(Itemtype);
  }
  if (IsLocked) return;
  if (action) action(*this);
  GameEntry::DataNode().Set(Constant::DataNode::CurrentVehicle, Itemtype);
  Log::Info(GameEntry::DataNode().Get<std::string>(Constant::DataNode::CurrentVehicle, ""));
}

void VehicleItem::OnRewardVideoSuccess(EventSender, const GameEventArgs& e) {
  const auto* unlocked = dynamic_cast<const EventUnlockVehicleSuccess*>(&e);
  // Every entry hears every unlock, so the name picks the one concerned.
  if (unlocked && unlocked->m_vehivleName == Itemtype) ShowLock(false);
}

}  // namespace crash
