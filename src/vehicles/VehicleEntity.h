#pragma once
// What the four ridden vehicles' entity logics share: a vehicle lives for one ride. Each show
// subscribes it to the three ride-ending events (EventReStart, EventOpenResult, EventReLife, in
// that order) and each hide unsubscribes them again, so a shown vehicle hides itself at most once
// per ride, and a vehicle shown again from its pool hears the next ride's events.
//
// The logic keeps no state across rides and leaves physics and placement to others (the game
// mode places the vehicle, its controllers drive it). Main thread only.

#include "data/Entity.h"
#include "platform/framework/EventHandler.h"

namespace crash {

class VehicleEntity : public Entity {
 public:
  /// Never changed by the game.
  bool IsDead = false;

  /// Hides this entity through the entity helpers, if the EntityService still holds it.
  void HideEntitySafe();

 protected:
  void OnInit(const void* userData) override;
  void OnShow(const void* userData) override;
  void OnHide(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  void OnRestartGame(EventSender sender, const GameEventArgs& e);
  void OnGameSuccess(EventSender sender, const GameEventArgs& e);
  void OnReLifeGame(EventSender sender, const GameEventArgs& e);
};

}  // namespace crash
