#pragma once
// The game's helpers over the data-table service: loading a table by its name, and the text
// parsers of the composite column values (components separated by commas, white space allowed).

#include <optional>
#include <string_view>

#include "data/DataTableValues.h"
#include "platform/engine/Math.h"
#include "platform/framework/DataTableService.h"

namespace crash {

class DataTableExtension {
 public:
  /// A row type's full name is this prefix followed by the table name ("MyGameNameSpace.DRScene").
  static constexpr std::string_view DataRowClassPrefixName = "MyGameNameSpace.DR";
  /// Load priority of table files.
  static constexpr int DataTableAssetPriority = 100;

  /// Starts loading the table `dataTableName` ("Scene", or "Entity_Extra" for the variant
  /// "Extra" of the Entity table) from its text or binary asset; it completes in a later
  /// DataTableService::Update. Returns false, doing and logging nothing, for an empty name, a
  /// name with more than one "_" or a name that is not one of the game's tables.
  static bool LoadDataTable(DataTableService& service, std::string_view dataTableName, bool fromBytes,
                            const void* userData);

  /// "r,g,b,a", each 0..255.
  static std::optional<tables::Color32> ParseColor32(std::string_view text);
  /// "r,g,b,a" floats.
  static std::optional<Color> ParseColor(std::string_view text);
  /// "x,y,z,w".
  static std::optional<Quat> ParseQuaternion(std::string_view text);
  /// "x,y,width,height".
  static std::optional<tables::Rect> ParseRect(std::string_view text);
  static std::optional<Vec2> ParseVector2(std::string_view text);
  static std::optional<Vec3> ParseVector3(std::string_view text);
  static std::optional<Vec4> ParseVector4(std::string_view text);
  /// "yyyy-MM-dd" or "yyyy/MM/dd", optionally followed by a space or "T" and "HH:mm",
  /// "HH:mm:ss" or "HH:mm:ss.fffffff" (up to seven fraction digits).
  static std::optional<tables::DateTime> ParseDateTime(std::string_view text);
};

}  // namespace crash
