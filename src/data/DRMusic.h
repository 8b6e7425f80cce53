#pragma once
// A row of the "Music" table: the asset of a music track.

#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRMusic final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRMusic";

  /// The track's file name under the music folder, without extension.
  const std::string& AssetName() const { return m_AssetName; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRMusic&) const = default;

 private:
  std::string m_AssetName;
};

}  // namespace crash
