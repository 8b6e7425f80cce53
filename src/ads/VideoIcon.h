#pragma once
// The video badge beside buttons that lead to a rewarded video: when its object is created it
// stays active only while the advertising service shows badges (AdComponent::RewardIconEnable);
// with no advertising service it hides.

#include "platform/engine/Component.h"

namespace crash {

class VideoIcon final : public Component {
 public:
  void Awake() override;
};

}  // namespace crash
