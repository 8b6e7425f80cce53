#include "flow/GameBase.h"

#include "flow/EventReLife.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace crash {

void GameBase::Initialize() {
  EventBus& bus = GameEntry::Event();
  bus.Subscribe(ShowEntitySuccessEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntitySuccess));
  bus.Subscribe(ShowEntityFailureEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntityFailure));
  bus.Subscribe(EventReLife::EventId(), EventHandler(this, &GameBase::OnReLifeGame));
}

void GameBase::Shutdown() {
  EventBus& bus = GameEntry::Event();
  bus.Unsubscribe(ShowEntitySuccessEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntitySuccess));
  bus.Unsubscribe(ShowEntityFailureEventArgs::EventId(), EventHandler(this, &GameBase::OnShowEntityFailure));
  bus.Unsubscribe(EventReLife::EventId(), EventHandler(this, &GameBase::OnReLifeGame));
}

void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void GameBase::OnReLifeGame(EventSender, const GameEventArgs&) {}

void GameBase::OnShowEntitySuccess(EventSender, const GameEventArgs&) {}

void GameBase::OnShowEntityFailure(EventSender, const GameEventArgs&) {}

}  // namespace crash
