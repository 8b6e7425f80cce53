/*
 * Stores the bike's own object at start and tests the tag of whatever stays in its trigger.
 */
#include "vehicles/MyBikeOver.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace crash {

void MyBikeOver::Start() { Bike = &Object(); }

void MyBikeOver::OnTriggerStay(Collider& other) { IsGround = other.Object().CompareTag("Ground"); }

}  // namespace crash
