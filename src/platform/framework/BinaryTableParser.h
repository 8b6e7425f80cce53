#pragma once
// Splitting of binary data tables. Layout, all integers little-endian:
//   int32 byte offset of the string pool from the start of the file
//   7-bit encoded row count N, then N times: 7-bit encoded length L and the L row bytes
//   the string pool, exactly at the offset: 7-bit encoded count M, then M times a 7-bit encoded
//   byte length and that many bytes of UTF-8
// A pool offset that is not where the rows end fails with "Verification failure.".

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/DataTableStringPool.h"

namespace crash {

/// One row of a binary table: a view into the file bytes.
struct BinaryTableRow {
  std::span<const std::uint8_t> Bytes;
  /// Byte offset of the row's first byte in the file.
  std::size_t Offset = 0;
  /// 0-based position of the row in the file.
  int Index = 0;
};

class BinaryTableParser {
 public:
  static constexpr std::string_view kVerificationFailure = "Verification failure.";

  /// Appends the rows of `bytes` to `rows` and replaces `pool` with its string pool, both views
  /// into `bytes`. False, with a message saying where the file is damaged, when the layout does
  /// not hold.
  static bool Split(std::span<const std::uint8_t> bytes, std::vector<BinaryTableRow>& rows,
                    DataTableStringPool& pool, std::string& error);
};

}  // namespace crash
