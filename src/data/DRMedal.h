#pragma once
// A row of the "Medal" table: a level's par times, the most seconds a win may take for each
// medal. The row id is the level number. A row whose times are not 0 < gold <= silver <= bronze
// does not parse (the table's load names the file and line).

#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash {

class DRMedal final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRMedal";

  float GoldSeconds() const { return m_Gold; }
  float SilverSeconds() const { return m_Silver; }
  float BronzeSeconds() const { return m_Bronze; }

  bool ParseDataRow(DataRowReader& reader) override;
  bool operator==(const DRMedal&) const = default;

 private:
  float m_Gold = 0;
  float m_Silver = 0;
  float m_Bronze = 0;
};

}  // namespace crash
