/*
 * Turns the game's win, loss and form-opened events into one pending ride end and an under-way
 * flag. Listen has to be called until the services are ready; after that the handlers store an end
 * through Note, and TakeEnd hands it over and empties the slot. A second end before TakeEnd
 * replaces the first.
 */
#include "app/RideEndWatch.h"

#include <utility>

#include "data/PlayerData.h"
#include "flow/EventGameOver.h"
#include "flow/EventOpenResult.h"
#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "ui/GameForm.h"

namespace crash {

RideEndWatch::RideEndWatch(World& world) : m_World(world) {}

void RideEndWatch::Listen() {
  if (!m_Subscriptions.Empty() || !GameEntry::IsReady()) return;
  // Subscribed before any in-game form opens, so this hears the end while the form's clock
  // still shows the ride's time (the form clears it when it hears the win).
  m_Subscriptions.Add(GameEntry::Event(), EventOpenResult::EventId(), EventHandler(this, &RideEndWatch::OnWon));
  m_Subscriptions.Add(GameEntry::Event(), EventGameOver::EventId(), EventHandler(this, &RideEndWatch::OnLost));
  m_Subscriptions.Add(GameEntry::Event(), OpenUIFormSuccessEventArgs::EventId(), EventHandler(this, &RideEndWatch::OnFormOpened));
}

std::optional<RideEndWatch::End> RideEndWatch::TakeEnd() { return std::exchange(m_End, std::nullopt); }

void RideEndWatch::OnWon(EventSender, const GameEventArgs&) { Note(RideEnd::Won); }
void RideEndWatch::OnLost(EventSender, const GameEventArgs&) { Note(RideEnd::Lost); }

void RideEndWatch::OnFormOpened(EventSender, const GameEventArgs& e) {
  // The static cast relies on this handler being subscribed under that event's id alone. The
  // dynamic cast leaves out forms whose logic is not a GameForm.
  if (dynamic_cast<const GameForm*>(static_cast<const OpenUIFormSuccessEventArgs&>(e).FormLogic)) m_Underway = true;
}

RideEndWatch::End RideEndWatch::Unfinished(const World& world) {
  const PlayerData& player = PlayerData::Instance();
  End end;
  end.Outcome.Level = player.CurrentLevel;
  end.Outcome.End = RideEnd::Unfinished;
  // Without an in-game form the clock stays 0; with several, the last one found counts.
  for (const GameForm* form : world.FindObjectsOfType<GameForm>()) end.Outcome.ClockSeconds = form->Timer();
  end.Survival = player.CurrnetMode() != "Challenge";
  return end;
}

void RideEndWatch::Note(RideEnd how) {
  // The snapshot is taken inside the event, while the clock is still there to read, and only its
  // Unfinished mark is then replaced.
  m_End = Unfinished(m_World);
  m_End->Outcome.End = how;
  m_Underway = false;
}

}  // namespace crash
