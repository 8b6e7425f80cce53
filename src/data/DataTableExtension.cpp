/*
 * Resolves a table name to one of the game's row types and starts its typed load, and turns the
 * text of composite columns into values. LoadDataTable splits the name, looks the type up in a
 * constant array and calls the function pointer stored there. The vector, colour, quaternion and
 * rectangle parsers share one comma splitter. The date parser instead consumes its text from the
 * front through small helpers that shorten the view they are given. A parser yields either a
 * complete value or nothing.
 */
#include "data/DataTableExtension.h"

#include <array>
#include <charconv>

#include "data/AssetUtility.h"
#include "data/DREntity.h"
#include "data/DRMedal.h"
#include "data/DRMusic.h"
#include "data/DRScene.h"
#include "data/DRSound.h"
#include "data/DRTest.h"
#include "data/DRUIForm.h"
#include "data/DRUISound.h"
#include "platform/framework/TextValueParser.h"

namespace crash {
namespace {
// The game's row types are known under this namespace; the class prefix names one of them.
constexpr std::string_view kRowTypeNamespace = "MyGameNameSpace.";
// FindRowType refuses names outside this namespace, so a prefix that did not start with it would
// make every table lookup fail; this stops the build instead.
static_assert(DataTableExtension::DataRowClassPrefixName.starts_with(kRowTypeNamespace));

using Loader = void (*)(DataTableService&, std::string_view tableName, const std::string& assetName,
                        const void* userData);

// Gives each row type a function of the same signature, so loaders of different types fit in one
// array of plain pointers.
template <DataRowType T>
void Load(DataTableService& service, std::string_view tableName, const std::string& assetName, const void* userData) {
  service.LoadDataTable<T>(tableName, assetName, DataTableExtension::DataTableAssetPriority, userData);
}

struct GameRowType {
  std::string_view TypeName;
  Loader LoadTable;
};

template <DataRowType T>
constexpr GameRowType Entry() {
  return {T::TypeName, &Load<T>};
}

// LoadDataTable accepts only the types listed here; a new row type has to be added before its
// table can be loaded by name.
constexpr std::array kGameRowTypes = {Entry<DREntity>(), Entry<DRMusic>(),   Entry<DRScene>(), Entry<DRSound>(),
                                      Entry<DRTest>(),   Entry<DRUIForm>(), Entry<DRUISound>(), Entry<DRMedal>()};

// Compares what follows the namespace, so "MyGameNameSpace.DRScene" is looked up as "DRScene". The
// result points into the constant array and stays valid.
const GameRowType* FindRowType(std::string_view fullName) {
  if (!fullName.starts_with(kRowTypeNamespace)) return nullptr;
  fullName.remove_prefix(kRowTypeNamespace.size());
  for (const GameRowType& type : kGameRowTypes) {
    if (type.TypeName == fullName) return &type;
  }
  return nullptr;
}

/// Exactly `N` comma-separated components, each read by `parse`.
template <std::size_t N, class Component, class Parse>
std::optional<std::array<Component, N>> ParseComponents(std::string_view text, Parse parse) {
  std::array<Component, N> components{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = text.find(',');
    const bool last = i + 1 == N;
    // A comma must be absent exactly at the last component, which rejects both wrong counts. With
    // N = 3, "1,2" runs out of commas at the second component, and "1,2,3,4" still has one at the
    // third.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    // For the last component `comma` is npos, so substr takes all the remaining text.
    const std::optional<Component> value = parse(text.substr(0, comma));
    if (!value) return std::nullopt;
    components[i] = *value;
    if (!last) text.remove_prefix(comma + 1);
  }
  return components;
}

template <std::size_t N>
std::optional<std::array<float, N>> ParseFloats(std::string_view text) {
  return ParseComponents<N, float>(text, TextValueParser::ParseFloat);
}

/// Reads exactly `digits` decimal digits from the front of `text`.
std::optional<int> TakeDigits(std::string_view& text, std::size_t digits) {
  // `text` is shortened only on success; a failed call leaves it as it was. Callers ask for at
  // most seven digits, which an int holds.
  if (text.size() < digits) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(digits);
  return value;
}

bool TakeChar(std::string_view& text, std::string_view choices) {
  if (text.empty() || choices.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

/// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysSinceEpoch(int year, int month, int day) {
  constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int y = year - 1;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table counts February as 28 days, so the leap day is added only for dates after it.
  const int leapDay = (leap && month > 2) ? 1 : 0;
  // For 2024-03-01, y is 2023: 738395 + 505 - 20 + 5 days for the full years, then 59 + 1 + 1 - 1
  // within the year, giving 738945.
  return std::int64_t{y} * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + leapDay + day - 1;
}

// `month` indexes the array and must be 1..12; ParseDateTime tests that first in the same
// condition.
int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

/// "HH:mm[:ss[.fffffff]]" as ticks since midnight.
std::optional<std::int64_t> ParseTimeOfDay(std::string_view text) {
  const auto hour = TakeDigits(text, 2);
  if (!hour || !TakeChar(text, ":")) return std::nullopt;
  // A missing minute is not refused here but by the combined check at the end, before the value is
  // read.
  const auto minute = TakeDigits(text, 2);
  int second = 0;
  std::int64_t fraction = 0;
  if (TakeChar(text, ":")) {
    const auto seconds = TakeDigits(text, 2);
    if (!seconds) return std::nullopt;
    second = *seconds;
    if (TakeChar(text, ".")) {
      if (text.empty() || text.size() > 7) return std::nullopt;
      const std::size_t digits = text.size();
      const auto value = TakeDigits(text, digits);
      if (!value) return std::nullopt;
      fraction = *value;
      // Scales the fraction to seven digits, the resolution of a tick: ".5" reads as 5 and becomes
      // 5,000,000.
      for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
  }
  if (!minute || !text.empty() || *hour > 23 || *minute > 59 || second > 59) return std::nullopt;
  // "01:02:03.5" is 3723 seconds, so 37,230,000,000 + 5,000,000 ticks.
  return ((*hour * 60 + *minute) * 60 + second) * tables::DateTime::TicksPerSecond + fraction;
}
}  // namespace

bool DataTableExtension::LoadDataTable(DataTableService& service, std::string_view dataTableName, bool fromBytes,
                                       const void* userData) {
  if (dataTableName.empty()) return false;
  const std::size_t split = dataTableName.find('_');
  const std::string_view typePart = dataTableName.substr(0, split);
  const std::string_view variant = split == std::string_view::npos ? std::string_view{} : dataTableName.substr(split + 1);
  // One underscore separates type and variant: "Entity_Extra" gives "Entity" and "Extra". A second
  // one is refused.
  if (variant.find('_') != std::string_view::npos) return false;
  const GameRowType* type = FindRowType(std::string(DataRowClassPrefixName) + std::string(typePart));
  if (type == nullptr) return false;
  // The asset is found by the whole name, variant included, while the service receives only the
  // variant, as the loader already fixes the row type.
  type->LoadTable(service, variant, AssetUtility::GetDataTableAsset(dataTableName, fromBytes), userData);
  return true;
}

std::optional<tables::Color32> DataTableExtension::ParseColor32(std::string_view text) {
  const auto c = ParseComponents<4, std::uint8_t>(text, TextValueParser::ParseInteger<std::uint8_t>);
  if (!c) return std::nullopt;
  return tables::Color32{(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

std::optional<Color> DataTableExtension::ParseColor(std::string_view text) {
  const auto c = ParseFloats<4>(text);
  if (!c) return std::nullopt;
  return Color{(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

std::optional<Quat> DataTableExtension::ParseQuaternion(std::string_view text) {
  const auto c = ParseFloats<4>(text);
  if (!c) return std::nullopt;
  return Quat{(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

std::optional<tables::Rect> DataTableExtension::ParseRect(std::string_view text) {
  const auto c = ParseFloats<4>(text);
  if (!c) return std::nullopt;
  return tables::Rect{(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

std::optional<Vec2> DataTableExtension::ParseVector2(std::string_view text) {
  const auto c = ParseFloats<2>(text);
  if (!c) return std::nullopt;
  return Vec2{(*c)[0], (*c)[1]};
}

std::optional<Vec3> DataTableExtension::ParseVector3(std::string_view text) {
  const auto c = ParseFloats<3>(text);
  if (!c) return std::nullopt;
  return Vec3{(*c)[0], (*c)[1], (*c)[2]};
}

std::optional<Vec4> DataTableExtension::ParseVector4(std::string_view text) {
  const auto c = ParseFloats<4>(text);
  if (!c) return std::nullopt;
  return Vec4{(*c)[0], (*c)[1], (*c)[2], (*c)[3]};
}

std::optional<tables::DateTime> DataTableExtension::ParseDateTime(std::string_view text) {
  text = TextValueParser::TrimWhiteSpace(text);
  const auto year = TakeDigits(text, 4);
  // The first separator decides which one the second must be, so "2024-01/02" is refused.
  const bool slashes = !text.empty() && text.front() == '/';
  if (!year || !TakeChar(text, slashes ? "/" : "-")) return std::nullopt;
  const auto month = TakeDigits(text, 2);
  if (!month || !TakeChar(text, slashes ? "/" : "-")) return std::nullopt;
  const auto day = TakeDigits(text, 2);
  if (!day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  std::int64_t timeOfDay = 0;
  // Once a separator is taken a time must follow: "2024-01-02T" fails because ParseTimeOfDay gets
  // empty text.
  if (TakeChar(text, " T")) {
    const auto time = ParseTimeOfDay(text);
    if (!time) return std::nullopt;
    timeOfDay = *time;
  } else if (!text.empty()) {
    return std::nullopt;
  }
  // Four year digits and a time below 24 hours keep the sum within DateTime::MaxTicks.
  return tables::DateTime{DaysSinceEpoch(*year, *month, *day) * tables::DateTime::TicksPerDay + timeOfDay};
}

}  // namespace crash
