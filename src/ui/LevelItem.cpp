/*
 * Fills one entry of the level list and keeps it registered with PressableItems while it is
 * active. Init does the main work: it stores the level, reads the best time, and then settles the
 * lock, clock, medal and registration, the later steps reading fields the earlier ones set. The
 * enable and disable hooks add and remove the registration under the level number, and do nothing
 * until Init has given a level above 0. A tap arrives as the "OnClick" message and checks the lock
 * again before it chooses the level.
 */
#include "ui/LevelItem.h"

#include <algorithm>
#include <string>

#include "data/BestMedal.h"
#include "data/Constant.h"
#include "data/PlayerData.h"
#include "flow/GameEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/SettingStore.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetImage.h"
#include "platform/widgets/WidgetText.h"
#include "ui/ElementFields.h"
#include "ui/FormSounds.h"
#include "ui/GameClock.h"
#include "ui/LocalizedString.h"
#include "ui/PressableItems.h"

namespace crash {

void LevelItem::Register() {
  auto type = ComponentRegistry::Instance().Register<LevelItem>("LevelItem");
  ElementFields::Widget(type, "LevelItem", "title", &LevelItem::title);
  ElementFields::Widget(type, "LevelItem", "content", &LevelItem::content);
  ElementFields::Widget(type, "LevelItem", "score", &LevelItem::score);
  ElementFields::Widget(type, "LevelItem", "number", &LevelItem::number);
  ElementFields::Widget(type, "LevelItem", "icon", &LevelItem::icon);
  ElementFields::Widget(type, "LevelItem", "lockedMark", &LevelItem::lockedMark);
  ElementFields::Widget(type, "LevelItem", "medalBadge", &LevelItem::medalBadge);
  ElementFields::Widget(type, "LevelItem", "medal", &LevelItem::medal);
  type.Field("lockSprite", &LevelItem::lockSprite).Field("levelSprites", &LevelItem::levelSprites);
}

void LevelItem::Awake() {
  OnMessage("OnClick", [this](const std::string&) { OnClick(); });
}

void LevelItem::OnEnable() { Announce(); }

void LevelItem::OnDisable() {
  if (level > 0) PressableItems::Remove(kPressableKind, std::to_string(level), Object());
}

// Called from both OnEnable and Init because either can come first: an entry enabled before Init
// has no level yet, and one filled while inactive has to wait until it is enabled.
void LevelItem::Announce() {
  if (level > 0 && Object().ActiveInHierarchy()) PressableItems::Add(kPressableKind, std::to_string(level), Object());
}

void LevelItem::Init(const std::string& titleText, const std::string& contentText, const std::string& scoreText,
                     int vehicleLevelValue, int levelNumber) {
  // An entry refilled for another level gives up its old name first. Going from level 2 to 3
  // without this, it would stay registered as "2", since OnDisable removes only the current level.
  if (level > 0 && level != levelNumber) PressableItems::Remove(kPressableKind, std::to_string(level), Object());
  if (title) title->SetText(titleText);
  if (content) content->SetText(contentText);
  if (score) score->SetText(scoreText);
  vehicleLevel = vehicleLevelValue;
  level = levelNumber;
  if (number) number->SetText(LocalizedString::Format("Level.Number", std::to_string(level)));
  GetNode().SetLocalScale({1, 1, 1});
  // The key ends in the entry's position among its siblings, not its level, so the first child
  // reads the key ending in 0. The entry must therefore stand at its final place in the list
  // before Init runs.
  const std::string key = std::string(Constant::Data::HeighScoreKey) + std::to_string(GetIndex());
  heighScore = GameEntry::Setting().GetFloat(key, 0.0f);
  const bool locked = IsLocked();
  if (icon) {
    // Level 3 shows levelSprites[2]. An unlocked level past the end of the list keeps the picture
    // the icon already has.
    if (locked) icon->SetSpriteName(lockSprite);
    else if (level - 1 < static_cast<int>(levelSprites.size())) icon->SetSpriteName(levelSprites[level - 1]);
  }
  if (WidgetButton* button = Button()) button->SetInteractable(!locked);
  if (lockedMark) lockedMark->SetActive(locked);
  Clock(heighScore);
  ShowMedal();
  Announce();
}

void LevelItem::ShowMedal() {
  // std::max compares the enum's values, so this relies on Medal ranking better medals higher. It
  // also needs heighScore to be loaded already, which is why Init reads the setting first.
  m_BestMedal = std::max(BestMedal::Stored(GameEntry::Setting(), level),
                         Medals::ForTime(GameEntry::DataTable(), level, heighScore));
  if (medalBadge) medalBadge->SetActive(m_BestMedal != Medal::None);
  if (!medal) return;
  medal->SetText(GameEntry::Localization().GetString(std::string(Medals::NameKey(m_BestMedal))));
  medal->SetColor(Medals::Colour(m_BestMedal));
}

int LevelItem::GetIndex() const { return static_cast<int>(Object().ChildIndex()); }

// The newest level itself is open: with NewestLevel at 3, level 3 can be played and level 4 is
// locked.
bool LevelItem::IsLocked() const { return PlayerData::Instance().NewestLevel() < level; }

void LevelItem::Clock(float timer) {
  // No win yet, no best time: 00:00:00 would read as a record.
  m_ClockText = timer > 0 ? GameClock::Format(timer) : LocalizedString::Get(kNoBestTimeKey);
  if (score) score->SetText(m_ClockText);
}

void LevelItem::OnClick() {
  if (IsLocked()) return;
  // The action runs before CurrentLevel changes, so code it calls directly still reads the
  // previously chosen level.
  if (action) action();
  PlayerData::Instance().CurrentLevel = level;
  FormSounds::Play(FormSounds::kButtonClick);
}

WidgetButton* LevelItem::Button() const { return Object().GetComponentInChildren<WidgetButton>(true); }

}  // namespace crash
