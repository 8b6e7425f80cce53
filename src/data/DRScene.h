#pragma once
// A row of the "Scene" table: the scene asset of a scene id and the music meant for it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRScene final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRScene";

  /// The scene file's name, without folder or extension.
  const std::string& AssetName() const { return m_AssetName; }
  /// A row id of the "Music" table.
  std::int32_t BackgroundMusicId() const { return m_BackgroundMusicId; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRScene&) const = default;

 private:
  std::string m_AssetName;
  std::int32_t m_BackgroundMusicId = 0;
};

}  // namespace crash
