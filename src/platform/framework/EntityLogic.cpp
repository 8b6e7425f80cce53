/*
 * Supplies the default behaviour of an entity's callbacks, which show, hide and re-parent the
 * scene object that carries the logic.
 */
#include "platform/framework/EntityLogic.h"

#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EntityGroupInfo.h"
#include "platform/framework/EntityInfo.h"
#include "platform/framework/EntityService.h"

namespace crash {

EntityLogic::~EntityLogic() {
  // The service clears m_Service when it lets go of an instance, so only a destroy from elsewhere
  // reports back.
  if (m_Service) m_Service->Forget(*this);
}

int EntityLogic::Id() const { return m_Entity ? m_Entity->Id() : 0; }

bool EntityLogic::Visible() const { return Object().ActiveSelf(); }

void EntityLogic::SetVisible(bool visible) { Object().SetActive(visible); }

// OnHide restores this layer on each hide; an override that skips the base leaves it at 0.
void EntityLogic::OnInit(const void* /*userData*/) { m_OriginalLayer = Object().Layer(); }

void EntityLogic::OnShow(const void* /*userData*/) { SetVisible(true); }

void EntityLogic::OnHide(bool /*isShutdown*/, const void* /*userData*/) {
  Object().SetLayerRecursively(m_OriginalLayer);
  SetVisible(false);
}

void EntityLogic::OnAttachTo(EntityLogic& /*parentEntity*/, Node& parentTransform, const void* /*userData*/) {
  Object().SetParent(&parentTransform.Owner(), true);
}

void EntityLogic::OnDetachFrom(EntityLogic& /*parentEntity*/, const void* /*userData*/) {
  Object().SetParent(&Entity().Group().Object(), true);
}

}  // namespace crash
