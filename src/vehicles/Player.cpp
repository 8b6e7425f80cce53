#include "vehicles/Player.h"

#include "data/EntityExtension.h"
#include "flow/EventOpenResult.h"
#include "flow/EventReStart.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventBus.h"

namespace crash {

void Player::OnInit(const void* userData) {
  Entity::OnInit(userData);
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, EventReStart::EventId(), EventHandler(this, &Player::OnRestartGame));
  m_Subscriptions.Add(bus, EventOpenResult::EventId(), EventHandler(this, &Player::OnGameSuccess));
}

void Player::OnShow(const void* userData) { Entity::OnShow(userData); }

void Player::OnHide(bool isShutdown, const void* userData) {
  Entity::OnHide(isShutdown, userData);
  // Only the first hide after the initialisation has subscriptions to give up; a later one
  // (after a show from the pool) finds the set empty.
  m_Subscriptions.Clear();
}

void Player::OnUpdate(float elapseSeconds, float realElapseSeconds) { Entity::OnUpdate(elapseSeconds, realElapseSeconds); }

void Player::OnRestartGame(EventSender, const GameEventArgs&) {}

void Player::OnGameSuccess(EventSender, const GameEventArgs&) {
  Log::Info("OnGameSuc");
  HideEntitySafe();
}

void Player::HideEntitySafe() {
  Log::Info("Hide2");
  EntityService& entities = GameEntry::Entity();
  if (!entities.HasEntity(Id())) return;
  Log::Info("Hide");
  EntityExtension::HideEntity(entities, *this);
}

}  // namespace crash
