#pragma once
// A private temporary folder for a test's files, removed with everything in it at the end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace crash::test {

class ScratchFiles {
 public:
  ScratchFiles() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("crashline-") + (info ? info->name() : "scratch") + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this));
    for (char& c : name)
      if (c == '/') c = '_';
    m_Dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(m_Dir);
  }
  ~ScratchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Dir, ignored);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  /// Writes `bytes` to `name` in the folder; returns the file's path.
  std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path path = m_Dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  std::string Write(std::string_view name, std::string_view text) const {
    return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  std::string PathOf(std::string_view name) const { return (m_Dir / name).string(); }

 private:
  std::filesystem::path m_Dir;
};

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
