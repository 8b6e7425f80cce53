#pragma once
// What the four ridden vehicles' entity logics share: a vehicle lives for one ride. Each show
// subscribes it to the three ride-ending events (EventReStart, EventOpenResult, EventReLife, in
// that order) and each hide unsubscribes them again, so a shown vehicle hides itself at most once
// per ride, and a vehicle shown again from its pool hears the next ride's events.
//
// The logic keeps no state across rides and leaves physics and placement to others (the game
// mode places the vehicle, its controllers drive it), with two exceptions for a vehicle shown
// again from its pool: its bodies start still, and one shown without a place of its own (the
// car, the chair and the motorbike, placed by the game mode on the show-success event a frame
// later) waits above where it was hidden rather than at the world's origin. At the origin it
// would be outside a level's boundary for a physics step, and the boundary, still holding the
// contacts of the vehicle's last ride, would hear it leave and hide it; on the spot itself it
// would touch again the gear or blade that ended the last ride. Main thread only.

#include "data/Entity.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class VehicleEntity : public Entity {
 public:
  /// Metres above the spot where it was hidden that a vehicle shown again without a place of its
  /// own waits until the game mode places it: clear of every hazard's volume, inside a level's
  /// boundary.
  static constexpr float kWaitAboveHidden = 20;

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

 private:
  bool m_WasHidden = false;
  Vec3 m_HiddenPosition;
  Quat m_HiddenRotation;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
