/*
 * Decodes composite table values by reading their parts one after another from the reader, which
 * carries the position and the error state. Each part has its own statement because the order of
 * the reads is the byte layout. Apart from dates, values are returned unchecked, so callers must
 * ask the reader's Ok() before trusting one.
 */
#include "data/BinaryReaderExtension.h"

#include <string>

namespace crash {

tables::Color32 BinaryReaderExtension::ReadColor32(BinaryReader& reader) {
  tables::Color32 color;
  color.r = reader.ReadByte();
  color.g = reader.ReadByte();
  color.b = reader.ReadByte();
  color.a = reader.ReadByte();
  return color;
}

// Takes 16 bytes where ReadColor32 takes 4, so using the wrong one shifts all later reads of the
// row.
Color BinaryReaderExtension::ReadColor(BinaryReader& reader) {
  Color color;
  color.r = reader.ReadSingle();
  color.g = reader.ReadSingle();
  color.b = reader.ReadSingle();
  color.a = reader.ReadSingle();
  return color;
}

tables::DateTime BinaryReaderExtension::ReadDateTime(BinaryReader& reader) {
  // Taken before the read moves on, so the message names the byte where the ticks begin.
  const std::size_t start = reader.Position();
  const std::int64_t ticks = reader.ReadInt64();
  // Without this, a failed read would go on to be judged as a tick count.
  if (!reader.Ok()) return {};
  if (!tables::DateTime::IsValidTicks(ticks)) {
    reader.Fail("date and time ticks " + std::to_string(ticks) + " at byte " + std::to_string(start) +
                " are outside 0001-01-01 to 9999-12-31.");
    return {};
  }
  return tables::DateTime{ticks};
}

Quat BinaryReaderExtension::ReadQuaternion(BinaryReader& reader) {
  Quat rotation;
  rotation.x = reader.ReadSingle();
  rotation.y = reader.ReadSingle();
  rotation.z = reader.ReadSingle();
  rotation.w = reader.ReadSingle();
  return rotation;
}

tables::Rect BinaryReaderExtension::ReadRect(BinaryReader& reader) {
  tables::Rect rect;
  rect.x = reader.ReadSingle();
  rect.y = reader.ReadSingle();
  rect.width = reader.ReadSingle();
  rect.height = reader.ReadSingle();
  return rect;
}

Vec2 BinaryReaderExtension::ReadVector2(BinaryReader& reader) {
  Vec2 v;
  v.x = reader.ReadSingle();
  v.y = reader.ReadSingle();
  return v;
}

Vec3 BinaryReaderExtension::ReadVector3(BinaryReader& reader) {
  Vec3 v;
  v.x = reader.ReadSingle();
  v.y = reader.ReadSingle();
  v.z = reader.ReadSingle();
  return v;
}

Vec4 BinaryReaderExtension::ReadVector4(BinaryReader& reader) {
  Vec4 v;
  v.x = reader.ReadSingle();
  v.y = reader.ReadSingle();
  v.z = reader.ReadSingle();
  v.w = reader.ReadSingle();
  return v;
}

}  // namespace crash
