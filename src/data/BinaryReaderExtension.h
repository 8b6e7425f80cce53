#pragma once
// Readers of the composite column values of binary tables: floats are 4-byte IEEE singles,
// colour channels of Color32 single bytes, dates a 64-bit signed tick count. Errors go to the
// reader's sticky error, as for its own reads.

#include "data/DataTableValues.h"
#include "platform/engine/Math.h"
#include "platform/framework/BinaryReader.h"

namespace crash {

class BinaryReaderExtension {
 public:
  /// 4 bytes r, g, b, a.
  static tables::Color32 ReadColor32(BinaryReader& reader);
  /// 4 floats r, g, b, a.
  static Color ReadColor(BinaryReader& reader);
  /// Ticks outside 0001-01-01 .. 9999-12-31 fail the read.
  static tables::DateTime ReadDateTime(BinaryReader& reader);
  /// 4 floats x, y, z, w.
  static Quat ReadQuaternion(BinaryReader& reader);
  /// 4 floats x, y, width, height.
  static tables::Rect ReadRect(BinaryReader& reader);
  static Vec2 ReadVector2(BinaryReader& reader);
  static Vec3 ReadVector3(BinaryReader& reader);
  static Vec4 ReadVector4(BinaryReader& reader);
};

}  // namespace crash
