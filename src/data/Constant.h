#pragma once
// Every key under which the game keeps a value, in one place: the data-node keys (run-time
// values), the settings-store keys, the procedure data keys, the layer names and ids, the native
// advertising methods' names and the load priorities of the game's assets.

#include <string>
#include <string_view>

namespace crash {

struct Constant {
  /// Keys of the DataNodeTree; gone when the application ends.
  struct DataNode {
    /// string: the level clock text shown when the level was won.
    static constexpr std::string_view GamePlayTime = "DataNode.GamePlayTime";
    /// int: the medal the won run earned (Medal).
    static constexpr std::string_view GameMedal = "DataNode.GameMedal";
    /// bool: the won run set the level's best time.
    static constexpr std::string_view NewRecord = "DataNode.NewRecord";
    /// int: index of the checkpoint to revive at.
    static constexpr std::string_view ReLifePointIndex = "DataNode.ReLifePointIndex";
    /// float: the level clock, in seconds, when the run failed.
    static constexpr std::string_view ReLifeTimer = "DataNode.ReLifeTimer";
    /// bool: the next game form resumes the clock from ReLifeTimer.
    static constexpr std::string_view IsReLife = "DataNode.IsReLife";
    /// string: the vehicle to spawn, "Bike", "Car", "FlyChair" or "MotorBike".
    static constexpr std::string_view CurrentVehicle = "DataNode.CurrentVehicle";
  };

  /// Settings-store keys of the player's records.
  struct Data {
    /// Followed by (level - 1) in decimal: the best time of that level, in seconds.
    static constexpr std::string_view HeighScoreKey = "Data.HeighScoreKey";
    /// Followed by (level - 1) in decimal: the best medal won on that level (Medal as an int).
    static constexpr std::string_view BestMedalKey = "Data.BestMedal";
  };

  /// Integers one procedure hands to the next in the ProcedureMachine's data.
  struct ProcedureData {
    static constexpr std::string_view NextSceneId = "NextSceneId";
    static constexpr std::string_view GameMode = "GameMode";
  };

  /// Settings-store keys of the player's preferences.
  struct Setting {
    static constexpr std::string_view Language = "Setting.Language";
    static constexpr std::string_view QualityLevel = "Setting.QualityLevel";
    /// Whether a ride shows the ghost of the level's best ride (bool, true unless stored).
    static constexpr std::string_view Ghost = "Setting.Ghost";
    static constexpr bool GhostByDefault = true;
    /// "{0}" stands for a sound group name.
    static constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
    static constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
    static constexpr std::string_view MusicMuted = "Setting.MusicMuted";
    static constexpr std::string_view MusicVolume = "Setting.MusicVolume";
    static constexpr std::string_view SoundMuted = "Setting.SoundMuted";
    static constexpr std::string_view SoundVolume = "Setting.SoundVolume";
    static constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
    static constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";

    /// A pattern with "{0}" replaced by the sound group name ("Setting.MusicVolume").
    static std::string ForSoundGroup(std::string_view pattern, std::string_view groupName);
  };

  /// Layer names, and their ids as the engine knows them (looked up on first use).
  struct Layer {
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view TargetableObjectLayerName = "Targetable Object";
    static int DefaultLayerId();
    static int UILayerId();
    static int TargetableObjectLayerId();
  };

  /// The native activity's methods that the advertising bridge calls, by name.
  struct AdMethodName {
    static constexpr std::string_view GetAppType = "GetAppType";
    static constexpr std::string_view AllowVantorQuit = "AllowVantorQuit";
    static constexpr std::string_view ShowFullScreenAd = "ShowFullScreenAd";
    static constexpr std::string_view ShowRewardedVideoAd = "ShowRewardedVideoAd";
    static constexpr std::string_view ShowInterstitialAd = "ShowInterstitialAd";
    static constexpr std::string_view ShowBannerAd = "ShowBannerAd";
    static constexpr std::string_view MoreWonderful = "MoreWonderful";
    static constexpr std::string_view ContactCustomerService = "ShowContact";
    static constexpr std::string_view GetAppLanguage = "GetAppLanguage";
    static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view Quit = "Quit";
  };

  /// Load priorities: higher loads first.
  struct AssetPriority {
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int UIFormAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SoundAsset = 30;
    static constexpr int UISoundAsset = 30;
    static constexpr int SceneAsset = 0;
  };
};

}  // namespace crash
