#pragma once
// A row of the "Sound" table: a sound effect's asset and playback settings.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRSound final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRSound";

  /// The sound's file name under the sounds folder, without extension.
  const std::string& AssetName() const { return m_AssetName; }
  /// Higher keeps playing when the sound group has to drop sounds.
  std::int32_t Priority() const { return m_Priority; }
  bool Loop() const { return m_Loop; }
  /// Volume within the sound group, 0..1.
  float Volume() const { return m_Volume; }
  /// 0 = flat 2D sound, 1 = fully positioned 3D sound.
  float SpatialBlend() const { return m_SpatialBlend; }
  /// Distance in metres beyond which a positioned sound gets no quieter.
  float MaxDistance() const { return m_MaxDistance; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRSound&) const = default;

 private:
  std::string m_AssetName;
  std::int32_t m_Priority = 0;
  bool m_Loop = false;
  float m_Volume = 0;
  float m_SpatialBlend = 0;
  float m_MaxDistance = 0;
};

}  // namespace crash
