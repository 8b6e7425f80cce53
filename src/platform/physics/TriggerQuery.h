#pragma once
// Whether a physics query (ray, overlap) reports trigger colliders.

namespace crash {

enum class TriggerQuery { Ignore, Collide };

}  // namespace crash
