/*
 * Ties a game mode to the event bus: Initialize adds three subscriptions and Shutdown drops them
 * together. Update and the handlers do nothing here, so a mode overrides just those it needs. An
 * override of Initialize or Shutdown must still call this version, or the handlers go unsubscribed
 * or stay subscribed.
 */
#include "flow/GameBase.h"

#include "flow/EventReLife.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {

void GameBase::Initialize() {
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, ShowEntitySuccessEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntitySuccess));
  m_Subscriptions.Add(bus, ShowEntityFailureEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntityFailure));
  m_Subscriptions.Add(bus, EventReLife::EventId(), EventHandler(this, &GameBase::OnReLifeGame));
}

void GameBase::Shutdown() {
  m_Subscriptions.Clear();
}

void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void GameBase::OnReLifeGame(EventSender, const GameEventArgs&) {}

void GameBase::OnShowEntitySuccess(EventSender, const GameEventArgs&) {}

void GameBase::OnShowEntityFailure(EventSender, const GameEventArgs&) {}

}  // namespace crash
