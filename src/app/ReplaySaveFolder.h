#pragma once
// The save folder a replay runs in: a fresh folder under the system's temporary folder holding
// the settings file the recorded run began with, so the replay starts from the same progress
// and never touches the player's own save. Removed again when this goes.

#include <filesystem>
#include <optional>
#include <string>

namespace crash {

class ReplaySaveFolder {
 public:
  /// `settings`: the settings file's text, or none for a run that began without one. On
  /// failure Path() is empty and Error() says why.
  explicit ReplaySaveFolder(const std::optional<std::string>& settings);
  ~ReplaySaveFolder();
  ReplaySaveFolder(const ReplaySaveFolder&) = delete;
  ReplaySaveFolder& operator=(const ReplaySaveFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  const std::string& Error() const { return m_Error; }

 private:
  std::filesystem::path m_Path;
  std::string m_Error;
};

}  // namespace crash
