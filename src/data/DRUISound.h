#pragma once
// A row of the "UISound" table: a form sound's asset and playback settings.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRUISound final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRUISound";

  /// The sound's file name under the form sounds folder, without extension.
  const std::string& AssetName() const { return m_AssetName; }
  std::int32_t Priority() const { return m_Priority; }
  /// Volume within the sound group, 0..1.
  float Volume() const { return m_Volume; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRUISound&) const = default;

 private:
  std::string m_AssetName;
  std::int32_t m_Priority = 0;
  float m_Volume = 0;
};

}  // namespace crash
