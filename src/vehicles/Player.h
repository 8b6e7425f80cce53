#pragma once
// An entity logic the game keeps but never shows: it listens from its first initialisation to
// EventReStart (doing nothing) and EventOpenResult (logging "OnGameSuc" and hiding itself) until
// it is hidden. Shown again from a pool it stays deaf, since it subscribes only when first
// initialised. Main thread only.

#include "data/Entity.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class Player final : public Entity {
 public:
  /// Logs "Hide2"; when the EntityService still holds this entity, logs "Hide" and hides it.
  void HideEntitySafe();

 protected:
  void OnInit(const void* userData) override;
  void OnShow(const void* userData) override;
  void OnHide(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  void OnRestartGame(EventSender sender, const GameEventArgs& e);
  void OnGameSuccess(EventSender sender, const GameEventArgs& e);

 private:
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
