#pragma once
// The reference row type: one column of every value type a table can hold, in both formats.
// No table of it ships with the game; it pins down the value encodings.
//
// Text columns: 1 Id, 3 Bool, 4 Byte, 5 Char, 6 Color32, 7 Color, (8 unread), 9 DateTime,
// 10 Decimal, 11 Double, 12 Float, 13 Int, 14 Long, 15 Quaternion, 16 Rect, 17 SByte, 18 Short,
// 19 String, 20 UInt, 21 ULong, 22 UShort, 23 Vector2, 24 Vector3, 25 Vector4.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/DataTableValues.h"
#include "platform/engine/Math.h"
#include "platform/framework/DataRowBase.h"
#include "platform/framework/Decimal.h"

namespace crash {

class DRTest final : public DataRowBase {
 public:
  static constexpr std::string_view TypeName = "DRTest";

  bool BoolValue() const { return m_BoolValue; }
  std::uint8_t ByteValue() const { return m_ByteValue; }
  char16_t CharValue() const { return m_CharValue; }
  tables::Color32 Color32Value() const { return m_Color32Value; }
  Color ColorValue() const { return m_ColorValue; }
  tables::DateTime DateTimeValue() const { return m_DateTimeValue; }
  Decimal DecimalValue() const { return m_DecimalValue; }
  double DoubleValue() const { return m_DoubleValue; }
  float FloatValue() const { return m_FloatValue; }
  std::int32_t IntValue() const { return m_IntValue; }
  std::int64_t LongValue() const { return m_LongValue; }
  Quat QuaternionValue() const { return m_QuaternionValue; }
  tables::Rect RectValue() const { return m_RectValue; }
  std::int8_t SByteValue() const { return m_SByteValue; }
  std::int16_t ShortValue() const { return m_ShortValue; }
  const std::string& StringValue() const { return m_StringValue; }
  std::uint32_t UIntValue() const { return m_UIntValue; }
  std::uint64_t ULongValue() const { return m_ULongValue; }
  std::uint16_t UShortValue() const { return m_UShortValue; }
  Vec2 Vector2Value() const { return m_Vector2Value; }
  Vec3 Vector3Value() const { return m_Vector3Value; }
  Vec4 Vector4Value() const { return m_Vector4Value; }

  bool ParseDataRow(DataRowReader& reader) override;

 private:
  bool m_BoolValue = false;
  std::uint8_t m_ByteValue = 0;
  char16_t m_CharValue = 0;
  tables::Color32 m_Color32Value;
  Color m_ColorValue;
  tables::DateTime m_DateTimeValue;
  Decimal m_DecimalValue;
  double m_DoubleValue = 0;
  float m_FloatValue = 0;
  std::int32_t m_IntValue = 0;
  std::int64_t m_LongValue = 0;
  Quat m_QuaternionValue;
  tables::Rect m_RectValue;
  std::int8_t m_SByteValue = 0;
  std::int16_t m_ShortValue = 0;
  std::string m_StringValue;
  std::uint32_t m_UIntValue = 0;
  std::uint64_t m_ULongValue = 0;
  std::uint16_t m_UShortValue = 0;
  Vec2 m_Vector2Value;
  Vec3 m_Vector3Value;
  Vec4 m_Vector4Value;
};

}  // namespace crash
