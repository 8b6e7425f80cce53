#pragma once
// Whole-file reading, and writing a file so that a crash or a failed write never leaves it half
// written: the text goes to "<file>.tmp" first, is flushed to the disk, and only then renamed over
// the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace crash {

inline constexpr std::size_t kNoReadLimit = static_cast<std::size_t>(-1);

/// Replaces `path` with `text` in one step. On failure returns false and sets `error` to a
/// description of the problem; the old file, if any, is untouched and no temporary file remains.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

/// The whole file as text. False, with `error` set, when it cannot be read, is no regular file
/// (a pipe or a device would block or never end) or holds more than `maxBytes`.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error,
                   std::size_t maxBytes = kNoReadLimit);

}  // namespace crash
