/*
 * Makes a uniquely named temporary folder, puts the recorded settings in it and deletes it with
 * the object.
 */
#include "app/ReplaySaveFolder.h"

#include <fstream>
#include <random>

#include "platform/framework/SettingStore.h"

namespace crash {

ReplaySaveFolder::ReplaySaveFolder(const std::optional<std::string>& settings) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    m_Error = "no temporary folder for the replay's save (" + ec.message() + ")";
    return;
  }
  // Only the folder's name is random; nothing in the replay depends on it.
  std::random_device entropy;
  for (int attempt = 0; attempt < 16 && m_Path.empty(); ++attempt) {
    const fs::path candidate = base / ("crashline-replay-" + std::to_string(entropy()));
    // create_directory returns false for a folder that already exists, so one left by another run
    // is never adopted; the loop draws a new name, up to 16 times.
    if (fs::create_directory(candidate, ec)) m_Path = candidate;
  }
  if (m_Path.empty()) {
    m_Error = "cannot make a folder for the replay's save under " + base.string();
    return;
  }
  if (!settings) return;
  std::ofstream out(m_Path / SettingStore::kFileName, std::ios::binary);
  out << *settings;
  // The flush brings out write errors still hidden in the buffer, and a failed open shows here
  // too. m_Path stays set, so the destructor still removes the folder.
  if (!out.flush()) m_Error = (m_Path / SettingStore::kFileName).string() + ": cannot be written";
}

ReplaySaveFolder::~ReplaySaveFolder() {
  std::error_code ec;
  if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
}

}  // namespace crash
