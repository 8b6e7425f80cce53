#pragma once
// One level of the level list: its title, description and best time ("00:01:15"), the best
// medal won on it (a badge on its picture: the stored one, or what the best time earns by the par
// times, whichever is better; none shown before a medal), and a lock over its picture while the
// level is not unlocked yet (PlayerData's newest level is below it).
// Tapping an unlocked entry runs `action` (the list opens the vehicle list), then makes it the
// level to play. A component on the entry template's root, which carries the entry's button
// (bound to "OnClick"); input scripts find the entry as "LevelItem <level>" while it is shown.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "data/Medal.h"
#include "platform/engine/Component.h"

namespace crash {

class WidgetButton;
class WidgetImage;
class WidgetText;

class LevelItem : public Component {
 public:
  static constexpr const char* kPressableKind = "LevelItem";
  /// The dictionary key of what the best time reads before the level was ever won ("暂无").
  static constexpr const char* kNoBestTimeKey = "Level.NoBestTime";

  // Layout.
  WidgetText* title = nullptr;
  WidgetText* content = nullptr;
  WidgetText* score = nullptr;
  /// The level's number as players say it ("第 3 关"); may be left out.
  WidgetText* number = nullptr;
  /// The level's picture; shows lockSprite while the level is locked.
  WidgetImage* icon = nullptr;
  std::string lockSprite;
  /// The pictures of the levels, one per level from level 1; an unlocked entry shows its own.
  std::vector<std::string> levelSprites;
  /// Shown only while the level is locked (a badge over the entry); may be left out.
  SceneObject* lockedMark = nullptr;
  /// The best medal's badge, shown once one was won, and its name; may be left out.
  SceneObject* medalBadge = nullptr;
  WidgetText* medal = nullptr;

  /// Run when an unlocked entry is tapped; set by the list.
  std::function<void()> action;

  /// Registers the component type and its layout fields.
  static void Register();

  /// Fills the entry for `level` (1-based): texts, lock, best time from the settings store.
  void Init(const std::string& title, const std::string& content, const std::string& score, int vehicleLevel,
            int level);
  /// Position among the list's entries, 0-based.
  int GetIndex() const;
  bool IsLocked() const;
  /// Shows `timer` seconds as the entry's time; none (kNoBestTimeKey) for 0, a level never won.
  void Clock(float timer);
  void OnClick();

  int Level() const { return level; }
  /// The best time as shown.
  const std::string& ClockText() const { return m_ClockText; }
  float HeighScore() const { return heighScore; }
  Medal ShownMedal() const { return m_BestMedal; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  WidgetButton* Button() const;
  void Announce();
  void ShowMedal();

  int vehicleLevel = 0;
  int level = 0;
  float heighScore = 0;
  std::string m_ClockText;
  Medal m_BestMedal = Medal::None;
};

}  // namespace crash
