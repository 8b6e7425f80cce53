#pragma once
// Whole-file reading, and writing a file so that a crash or a failed write never leaves it half
// written: the text goes to "<file>.tmp" first, is flushed to the disk, and only then renamed over
// the file.

#include <filesystem>
#include <string>
#include <string_view>

namespace crash {

/// Replaces `path` with `text` in one step. On failure returns false and sets `error` to a
/// description of the problem; the old file, if any, is untouched and no temporary file remains.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

/// The whole file as text. False, with `error` set, when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error);

}  // namespace crash
