#pragma once
// The player's progress: the level being played, the newest level unlocked, the per-level record
// of the furthest checkpoint and of completion, and the chosen vehicle and mode. One object for
// the life of the application (PlayerData::Instance()), loaded from the settings store when it is
// made; each property setter writes its settings key back, and the settings store saves the
// frame's changes as one write once the frame's events are handled. A win (the unlock and the
// level record here, the best time in the in-game form) thus reaches the disk whole or not at all.
//
// The per-level record ("AllLevels") is MAX_LEVEL entries joined by "|", entry n being
// "<n>_<checkpoint index>_<1 once the end point was reached, else 0>":
//   1_0_0|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0
// A stored record that does not hold one such entry per level is repaired on load: the entries
// that are well formed are kept, the others come from the initial record, with a warning.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/Singleton.h"
#include "data/VehicleType.h"

namespace crash {

class PlayerData final : public Singleton<PlayerData> {
 public:
  using VehicleType = crash::VehicleType;

  /// Number of levels.
  static constexpr int MAX_LEVEL = 8;

  /// The level being played, 1-based; not stored.
  int CurrentLevel = 1;

  VehicleType CurrentVehicle() const { return currentVehicle; }
  /// Writes "VehicleType" as its number.
  void SetCurrentVehicle(VehicleType value);
  /// "Surival" or "Challenge"; empty until the menu sets it.
  const std::string& CurrnetMode() const { return currnetMode; }
  /// Writes "CurrnetMode".
  void SetCurrnetMode(std::string value);
  const std::string& MyVehicles() const { return myVehicles; }
  /// Writes "MyVehicles".
  void SetMyVehicles(std::string value);
  const std::string& AllLevels() const { return allLevels; }
  /// Writes "AllLevels".
  void SetAllLevels(std::string value);
  /// Best time in seconds per level, for this run of the application.
  const std::map<int, float>& Timedic() const { return timedic; }
  /// Writes "TimeDic" as an object of level number to seconds.
  void SetTimedic(std::map<int, float> value);
  /// The highest level unlocked, 1-based.
  int NewestLevel() const { return newestLevel; }
  /// Logs "改变变量" and writes "NewestLevel". A stored value below 1 is repaired to 1 on load.
  void SetNewestLevel(int value);
  bool IsFinishedBeginnersTutorial() const { return isFinishedBeginnersTutorial; }
  /// Writes "BeginnersComplete".
  void SetIsFinishedBeginnersTutorial(bool value);

  /// The default of "MyVehicles": "00" with the vehicle's number inserted at the position given
  /// by that number ("000", "010", "002").
  std::string GetMyVehicles() const;
  /// The initial per-level record.
  static std::string GetOriginalLevels();
  /// Entry `level` (1-based) of the record; empty, with a warning, for a level outside 1..MAX_LEVEL.
  std::string GetLevelStr(int level) const;
  std::string GetCurLevelStr() const { return GetLevelStr(CurrentLevel); }
  /// Rewrites the entry of `level` as "<level>_<checkPointIndex>_<done>", where done stays 1
  /// once the level was completed; stores "AllLevels". A level outside 1..MAX_LEVEL or a
  /// negative index changes nothing, with a warning.
  void RefreshAllLevels(int level, int checkPointIndex, bool isCompleted);
  /// For the current level: 0 when it was completed, else its checkpoint index (0 for a level
  /// outside 1..MAX_LEVEL).
  int GetCurPointIndex() const;
  /// The checkpoint index the record of `level` holds, completed or not; nothing for a level
  /// outside 1..MAX_LEVEL.
  std::optional<int> GetLevelPointIndex(int level) const;

 protected:
  /// Loads the fields from the settings store.
  void Init() override;

 private:
  VehicleType currentVehicle = VehicleType::Bicycle;
  std::string currnetMode;
  std::string myVehicles;
  std::string allLevels;
  std::map<int, float> timedic;
  int newestLevel = 0;
  bool isFinishedBeginnersTutorial = false;
};

}  // namespace crash
