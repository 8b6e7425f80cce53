/*
 * Loads two shipped texts and later parses them. LoadBuiltinTexts or the setters must come before
 * the two Init methods, which do nothing on an empty text. Failures end in a warning, so start-up
 * can continue.
 */
#include "flow/BuiltinDataComponent.h"

#include <fstream>
#include <sstream>

#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/AssetPath.h"
#include "platform/framework/LocalizationService.h"

namespace crash {
namespace {

BuiltinText ReadBuiltinText(const std::filesystem::path& assetsRoot, const char* assetName) {
  // The name is filled in first, so it is kept even when the file cannot be opened.
  BuiltinText text{assetName, {}};
  std::ifstream file(ResolveAssetFile(assetsRoot, assetName), std::ios::binary);
  if (!file) return text;
  std::ostringstream content;
  content << file.rdbuf();
  text.Text = content.str();
  return text;
}

}  // namespace

void BuiltinDataComponent::LoadBuiltinTexts(const std::filesystem::path& assetsRoot) {
  m_BuildInfoTextAsset = ReadBuiltinText(assetsRoot, BuildInfoAssetName);
  m_DefaultDictionaryTextAsset = ReadBuiltinText(assetsRoot, DefaultDictionaryAssetName);
}

void BuiltinDataComponent::InitBuildInfo() {
  // A missing file also ends up here as an empty text, so it raises no warning.
  if (m_BuildInfoTextAsset.Text.empty()) return;
  std::string error;
  std::optional<crash::BuildInfo> info = crash::BuildInfo::Parse(m_BuildInfoTextAsset.Text, error);
  if (!info) {
    Log::Warning("Parse build info failure: " + m_BuildInfoTextAsset.AssetName + ": " + error);
    return;
  }
  // The pointer changes only after a successful parse, so a failure leaves it as it was.
  m_BuildInfo = std::make_unique<crash::BuildInfo>(std::move(*info));
}

void BuiltinDataComponent::InitDefaultDictionary() {
  if (m_DefaultDictionaryTextAsset.Text.empty()) return;
  std::string error;
  if (!GameEntry::Localization().ParseData(m_DefaultDictionaryTextAsset.Text, error))
    Log::Warning("Parse default dictionary failure: " + m_DefaultDictionaryTextAsset.AssetName + ": " + error);
}

}  // namespace crash
