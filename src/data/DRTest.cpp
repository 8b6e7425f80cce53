/*
 * Reads one row with a column of each supported type, from text or binary tables. Simple types
 * have reader methods of their own; composite ones go through ReadValue, which is given a type
 * name and a function for each format. The calls must keep the column order, as nothing else ties
 * a field to its column.
 */
#include "data/DRTest.h"

#include "data/BinaryReaderExtension.h"
#include "data/DataTableExtension.h"

namespace crash {

bool DRTest::ParseDataRow(DataRowReader& reader) {
  using Text = DataTableExtension;
  using Binary = BinaryReaderExtension;
  m_Id = reader.ReadId();
  m_BoolValue = reader.ReadBool();
  m_ByteValue = reader.ReadByte();
  m_CharValue = reader.ReadChar();
  m_Color32Value = reader.ReadValue("Color32", Text::ParseColor32, Binary::ReadColor32);
  m_ColorValue = reader.ReadValue("Color", Text::ParseColor, Binary::ReadColor);
  // Steps over text column 8, so that the date is taken from column 9.
  reader.SkipTextColumn();
  m_DateTimeValue = reader.ReadValue("DateTime", Text::ParseDateTime, Binary::ReadDateTime);
  m_DecimalValue = reader.ReadDecimal();
  m_DoubleValue = reader.ReadDouble();
  m_FloatValue = reader.ReadFloat();
  m_IntValue = reader.ReadInt32();
  m_LongValue = reader.ReadInt64();
  m_QuaternionValue = reader.ReadValue("Quaternion", Text::ParseQuaternion, Binary::ReadQuaternion);
  m_RectValue = reader.ReadValue("Rect", Text::ParseRect, Binary::ReadRect);
  m_SByteValue = reader.ReadSByte();
  m_ShortValue = reader.ReadInt16();
  m_StringValue = reader.ReadString();
  m_UIntValue = reader.ReadUInt32();
  m_ULongValue = reader.ReadUInt64();
  m_UShortValue = reader.ReadUInt16();
  m_Vector2Value = reader.ReadValue("Vector2", Text::ParseVector2, Binary::ReadVector2);
  m_Vector3Value = reader.ReadValue("Vector3", Text::ParseVector3, Binary::ReadVector3);
  m_Vector4Value = reader.ReadValue("Vector4", Text::ParseVector4, Binary::ReadVector4);
  return reader.Ok();
}

}  // namespace crash
