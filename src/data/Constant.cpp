/*
 * Builds sound group setting keys and finds layer ids by name.
 */
#include "data/Constant.h"

#include "platform/engine/Layers.h"

namespace crash {

std::string Constant::Setting::ForSoundGroup(std::string_view pattern, std::string_view groupName) {
  std::string key(pattern);
  const std::size_t at = key.find("{0}");
  // Replaces the first "{0}" only; a pattern without one comes back unchanged.
  if (at != std::string::npos) key.replace(at, 3, groupName);
  return key;
}

int Constant::Layer::DefaultLayerId() {
  // Looked up on the first call and kept for the rest of the run.
  static const int s_Id = Layers::NameToLayer(DefaultLayerName);
  return s_Id;
}

int Constant::Layer::UILayerId() {
  static const int s_Id = Layers::NameToLayer(UILayerName);
  return s_Id;
}

int Constant::Layer::TargetableObjectLayerId() {
  static const int s_Id = Layers::NameToLayer(TargetableObjectLayerName);
  return s_Id;
}

}  // namespace crash
