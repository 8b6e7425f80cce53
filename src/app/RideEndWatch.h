#pragma once
// Hears a ride end: won (the end point opens the result) or lost (the game-over event), with the
// level, the level clock as the in-game form had it, and whether it was a survival ride (not a
// challenge). A ride is under way from the opening of an in-game form (a start, restart, next
// level or revive) to its end. The recorder and the replay both take a ride's end from here, so they agree on it.
// It starts listening once the game's services exist; main thread only.

#include <optional>

#include "app/RideRecording.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class World;

class RideEndWatch {
 public:
  struct End {
    RideOutcome Outcome;  // without its hash: the frame is not over yet
    bool Survival = true;
  };

  explicit RideEndWatch(World& world);
  RideEndWatch(const RideEndWatch&) = delete;
  RideEndWatch& operator=(const RideEndWatch&) = delete;

  /// Call each frame; subscribes as soon as the game is ready.
  void Listen();
  /// The end heard since the last call, once.
  std::optional<End> TakeEnd();
  /// An in-game form has opened since the last end.
  bool RideUnderway() const { return m_Underway; }
  /// A ride is under way already, begun before this watch (a replay taken over mid-ride).
  void NoteUnderway() { m_Underway = true; }
  /// The ride as it stands now, for a run that stops mid-ride.
  static End Unfinished(const World& world);

 private:
  void OnWon(EventSender sender, const GameEventArgs& e);
  void OnLost(EventSender sender, const GameEventArgs& e);
  void OnFormOpened(EventSender sender, const GameEventArgs& e);
  void Note(RideEnd how);

  World& m_World;
  bool m_Underway = false;
  std::optional<End> m_End;
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
