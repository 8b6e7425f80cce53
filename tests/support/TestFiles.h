#pragma once
// Reading a test's input files: the committed game assets, and the text or bytes of any file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace crash::test {

/// The whole file as text (empty when it cannot be read).
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The first `count` bytes of a file (all of it when shorter).
inline std::vector<std::uint8_t> ReadBytes(const std::string& path, std::size_t count = SIZE_MAX) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  for (char c; bytes.size() < count && in.get(c);) bytes.push_back(static_cast<std::uint8_t>(c));
  return bytes;
}

/// A committed asset under Assets/GameMain/.
inline std::string GameAsset(std::string_view relative) {
  return std::string(CRASHLINE_ASSETS_DIR) + "/GameMain/" + std::string(relative);
}

}  // namespace crash::test
