/*
 * Splits a binary table into row views and a string pool in one forward pass with a single reader.
 * The pool offset is read first but only checked once the rows are consumed, when the reader must
 * stand exactly there. Rows and strings point into the input, so the bytes must outlive both.
 */
#include "platform/framework/BinaryTableParser.h"

#include <algorithm>

#include "platform/framework/BinaryReader.h"
#include "platform/framework/Utf8Text.h"

namespace crash {
namespace {
// Returns true on failure, prefixing the reader's message with the place where it happened.
bool Failed(const BinaryReader& reader, std::string_view where, std::string& error) {
  if (reader.Ok()) return false;
  error = std::string(where) + ": " + reader.Error();
  return true;
}

bool ReadRows(BinaryReader& reader, std::vector<BinaryTableRow>& rows, std::string& error) {
  // Every row takes at least its length byte, so a count beyond the remaining bytes is damage,
  // and reserving by it cannot blow up on a hostile file.
  const std::size_t count = reader.ReadLength("row count");
  if (Failed(reader, "header", error)) return false;
  rows.reserve(rows.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t length = reader.ReadLength("row length");
    const std::size_t offset = reader.Position();
    const auto bytes = reader.ReadBytes(length);
    // Ok() is tested first so the row label is built only on failure, not for each row. Rows
    // appended before the damaged one stay in the vector.
    if (!reader.Ok() && Failed(reader, "row " + std::to_string(i), error)) return false;
    rows.push_back({bytes, offset, static_cast<int>(i)});
  }
  return true;
}

bool ReadStringPool(BinaryReader& reader, DataTableStringPool& pool, std::string& error) {
  pool.clear();
  const std::size_t count = reader.ReadLength("string count");
  if (Failed(reader, "string pool", error)) return false;
  pool.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // If the length is bad, ReadLength returns 0 and ReadBytes an empty slice; the sticky error is
    // then caught by the check below.
    const auto bytes = reader.ReadBytes(reader.ReadLength("string length"));
    const auto where = [i] { return "string pool entry " + std::to_string(i); };
    if (!reader.Ok() && Failed(reader, where(), error)) return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Utf8Text::IsValid(text)) {
      error = where() + ": the text is not valid UTF-8.";
      return false;
    }
    pool.push_back(text);
  }
  return true;
}
}  // namespace

bool BinaryTableParser::Split(std::span<const std::uint8_t> bytes, std::vector<BinaryTableRow>& rows,
                              DataTableStringPool& pool, std::string& error) {
  BinaryReader reader(bytes);
  const std::int32_t poolOffset = reader.ReadInt32();
  if (Failed(reader, "header", error)) return false;
  if (!ReadRows(reader, rows, error)) return false;
  // The sign is tested before the cast to an unsigned type. A table without rows has 4 offset
  // bytes and 1 count byte, so its offset must be 5.
  if (poolOffset < 0 || static_cast<std::size_t>(poolOffset) != reader.Position()) {
    error = std::string(kVerificationFailure);
    return false;
  }
  return ReadStringPool(reader, pool, error);
}

}  // namespace crash
