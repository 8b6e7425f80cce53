#include "app/RideEndWatch.h"

#include <utility>

#include "data/PlayerData.h"
#include "flow/EventGameOver.h"
#include "flow/EventOpenResult.h"
#include "flow/GameEntry.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "ui/GameForm.h"

namespace crash {

RideEndWatch::RideEndWatch(World& world) : m_World(world) {}

RideEndWatch::~RideEndWatch() {
  if (!m_Listening || !GameEntry::IsReady()) return;
  GameEntry::Event().Unsubscribe(EventOpenResult::EventId(), EventHandler(this, &RideEndWatch::OnWon));
  GameEntry::Event().Unsubscribe(EventGameOver::EventId(), EventHandler(this, &RideEndWatch::OnLost));
}

void RideEndWatch::Listen() {
  if (m_Listening || !GameEntry::IsReady()) return;
  m_Listening = true;
  // Subscribed before any in-game form opens, so this hears the end while the form's clock
  // still shows the ride's time (the form clears it when it hears the win).
  GameEntry::Event().Subscribe(EventOpenResult::EventId(), EventHandler(this, &RideEndWatch::OnWon));
  GameEntry::Event().Subscribe(EventGameOver::EventId(), EventHandler(this, &RideEndWatch::OnLost));
}

std::optional<RideEndWatch::End> RideEndWatch::TakeEnd() { return std::exchange(m_End, std::nullopt); }

void RideEndWatch::OnWon(EventSender, const GameEventArgs&) { Note(true); }
void RideEndWatch::OnLost(EventSender, const GameEventArgs&) { Note(false); }

void RideEndWatch::Note(bool won) {
  const PlayerData& player = PlayerData::Instance();
  End end;
  end.Outcome.Level = player.CurrentLevel;
  end.Outcome.Won = won;
  for (const GameForm* form : m_World.FindObjectsOfType<GameForm>()) end.Outcome.ClockSeconds = form->Timer();
  end.Survival = player.CurrnetMode() != "Challenge";
  m_End = end;
}

}  // namespace crash
