/*
 * Decides visibility once, in Awake; later changes of RewardIconEnable are not followed here.
 */
#include "ads/VideoIcon.h"

#include "ads/AdComponent.h"
#include "platform/engine/SceneObject.h"

namespace crash {

void VideoIcon::Awake() {
  const AdComponent* ad = AdComponent::Instance();
  Object().SetActive(ad && ad->RewardIconEnable());
}

}  // namespace crash
