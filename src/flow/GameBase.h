#pragma once
// A game mode: spawns the chosen vehicle into the level and places it. It listens for the
// entity-shown and entity-show-failed events and for EventReLife from Initialize to Shutdown.

#include "data/GameMode.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class GameBase {
 public:
  virtual ~GameBase() = default;

  /// The mode this class implements.
  virtual crash::GameMode GameMode() const = 0;
  /// Subscribes the three handlers.
  virtual void Initialize();
  /// Unsubscribes them.
  virtual void Shutdown();
  /// Seconds of scaled game time and of real time since the last frame.
  virtual void Update(float elapseSeconds, float realElapseSeconds);

 protected:
  virtual void OnReLifeGame(EventSender sender, const GameEventArgs& e);
  virtual void OnShowEntitySuccess(EventSender sender, const GameEventArgs& e);
  virtual void OnShowEntityFailure(EventSender sender, const GameEventArgs& e);

 private:
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
