#pragma once
// A row of the "Entity" table: which template an entity type is built from.

#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DREntity final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DREntity";

  /// The entity template's name, without folder or extension.
  const std::string& AssetName() const { return m_AssetName; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DREntity&) const = default;

 private:
  std::string m_AssetName;
};

}  // namespace crash
