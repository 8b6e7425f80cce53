/*
 * Forwards a behaviour's requests to its object and world, and keeps the enabled state paired with
 * its callbacks. Routines are started under the object, delayed calls under the component, and
 * message handlers are stored here by name. Reaching the world goes through m_Object, so the
 * component must be attached first.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace crash {

Node& Component::GetNode() const { return m_Object->GetNode(); }
World& Component::GetWorld() const { return m_Object->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && !m_Destroyed && m_Object->ActiveInHierarchy() && !m_Object->IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  // The new flag is kept even when the object is inactive; OnEnable or OnDisable can run here only
  // if it is active.
  if (m_Destroyed || !m_Object->ActiveInHierarchy()) return;
  if (enabled && m_Awoken && !m_EnableCalled) {
    // Set before the callback, so a SetEnabled(false) inside OnEnable still gets its OnDisable.
    m_EnableCalled = true;
    OnEnable();
    if (!m_Started) GetWorld().m_PendingStart.push_back(this);
  } else if (!enabled && m_EnableCalled) {
    m_EnableCalled = false;
    OnDisable();
  }
}

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*m_Object, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(id); }
void Component::StopAllRoutines() { GetWorld().StopAllRoutines(*m_Object); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  // The 0 is the repeat interval: the call runs once.
  GetWorld().Invoke(*this, name, delaySeconds, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
  GetWorld().Invoke(*this, name, delaySeconds, repeatSeconds, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { GetWorld().CancelInvoke(*this, name); }
void Component::CancelInvoke() { GetWorld().CancelAllInvokes(*this); }
bool Component::IsInvoking(const std::string& name) const { return GetWorld().IsInvoking(*this, name); }

void Component::OnMessage(const std::string& name, std::function<void(const std::string&)> handler) {
  m_MessageHandlers[name] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& name, const std::string& argument) {
  auto it = m_MessageHandlers.find(name);
  if (it == m_MessageHandlers.end()) return false;
  auto handler = it->second;  // the handler may replace itself
  handler(argument);
  return true;
}

}  // namespace crash
