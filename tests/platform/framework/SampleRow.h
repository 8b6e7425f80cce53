#pragma once
// A small row type for framework tests: id, a string, an integer, a bool and a float, in that
// order (text columns 1, 3, 4, 5, 6).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/DataRowBase.h"

namespace crash::test {

class SampleRow final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRSample";

  const std::string& Name() const { return m_Name; }
  std::int32_t Count() const { return m_Count; }
  bool Enabled() const { return m_Enabled; }
  float Weight() const { return m_Weight; }

  bool ParseDataRow(DataRowReader& reader) override {
    m_Id = reader.ReadId();
    m_Name = reader.ReadString();
    m_Count = reader.ReadInt32();
    m_Enabled = reader.ReadBool();
    m_Weight = reader.ReadFloat();
    return reader.Ok();
  }

 private:
  std::string m_Name;
  std::int32_t m_Count = 0;
  bool m_Enabled = false;
  float m_Weight = 0;
};

}  // namespace crash::test
