/*
 * Defined here because Object() needs the complete EntityLogic type.
 */
#include "platform/framework/EntityInfo.h"

#include "platform/framework/EntityLogic.h"

namespace crash {

SceneObject& EntityInfo::Object() const { return m_Logic->Object(); }

}  // namespace crash
