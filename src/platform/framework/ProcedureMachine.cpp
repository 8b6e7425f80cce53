/*
 * Runs the application's flow as a state machine over procedures that it owns and finds by their
 * concrete class. Initialize must succeed before StartProcedure can find an entrance; after that,
 * Update drives the current procedure, which may itself call back into ChangeProcedure. Shutdown
 * undoes all of it and empties the named data.
 */
#include "platform/framework/ProcedureMachine.h"

#include "platform/engine/Log.h"
#include "platform/framework/ClassName.h"

namespace crash {

ProcedureMachine::~ProcedureMachine() { Shutdown(); }

bool ProcedureMachine::Initialize(std::vector<std::unique_ptr<Procedure>> procedures) {
  if (m_Initialized) {
    Log::Error("ProcedureMachine: already initialised");
    return false;
  }
  if (procedures.empty()) {
    Log::Error("ProcedureMachine: initialised without procedures");
    return false;
  }
  for (const auto& procedure : procedures) {
    // The map holds plain pointers into the list, so a rejected list must also empty the map
    // before its procedures are destroyed on return.
    if (!procedure || !m_ByClass.emplace(typeid(*procedure), procedure.get()).second) {
      Log::Error("ProcedureMachine: " + (procedure ? ReadableClassName(typeid(*procedure)) + " given twice" : "a missing procedure"));
      m_ByClass.clear();
      return false;
    }
  }
  m_Procedures = std::move(procedures);
  m_Initialized = true;
  // OnInit runs only once every procedure is registered, so one can already look up another that
  // comes later in the list.
  for (const auto& procedure : m_Procedures) procedure->OnInit(*this);
  return true;
}

bool ProcedureMachine::StartProcedure(const std::type_info& type) {
  if (m_Current) {
    Log::Error("ProcedureMachine: already started; cannot start " + ReadableClassName(type));
    return false;
  }
  Procedure* entrance = Find(type);
  if (!entrance) {
    Log::Error("ProcedureMachine: no procedure " + ReadableClassName(type) + " to start with");
    return false;
  }
  m_Current = entrance;
  m_CurrentTime = 0.0f;
  m_Current->OnEnter(*this);
  return true;
}

void ProcedureMachine::Update(float elapseSeconds, float realElapseSeconds) {
  if (!m_Current) return;
  // Time is added before the step, so a procedure's first update already sees that frame's time,
  // and a change made inside the step leaves the new procedure at 0.
  m_CurrentTime += elapseSeconds;
  m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureMachine::Shutdown() {
  if (!m_Initialized) return;
  if (m_Current) {
    // While this flag is set, ChangeProcedure refuses requests, so OnLeave cannot start another
    // procedure in the middle of the shutdown.
    m_Leaving = true;
    m_Current->OnLeave(*this, true);
    m_Leaving = false;
    m_Current = nullptr;
  }
  for (auto it = m_Procedures.rbegin(); it != m_Procedures.rend(); ++it) (*it)->OnDestroy(*this);
  m_Procedures.clear();
  m_ByClass.clear();
  m_Data.clear();
  // Makes a second call, such as the destructor's after an explicit shutdown, return at once.
  m_Initialized = false;
}

void ProcedureMachine::ChangeProcedure(const std::type_info& type) {
  if (m_Leaving) {
    Log::Error("ProcedureMachine: change to " + ReadableClassName(type) + " requested while a procedure is leaving; ignored");
    return;
  }
  Procedure* next = Find(type);
  if (!next) {
    Log::Error("ProcedureMachine: no procedure " + ReadableClassName(type) + "; staying in the current one");
    return;
  }
  if (m_Current) {
    m_Leaving = true;
    m_Current->OnLeave(*this, false);
    m_Leaving = false;
  }
  // Set before OnEnter because OnEnter may change procedure again; the nested call must find this
  // one as current to make it leave. Changing to the current class leaves and re-enters it.
  m_Current = next;
  m_CurrentTime = 0.0f;
  m_Current->OnEnter(*this);
}

void ProcedureMachine::SetData(std::string_view name, int value) { m_Data[std::string(name)] = value; }

int ProcedureMachine::GetData(std::string_view name, int fallback) const {
  const auto it = m_Data.find(std::string(name));
  return it == m_Data.end() ? fallback : it->second;
}

bool ProcedureMachine::HasData(std::string_view name) const { return m_Data.count(std::string(name)) > 0; }

bool ProcedureMachine::RemoveData(std::string_view name) { return m_Data.erase(std::string(name)) > 0; }

Procedure* ProcedureMachine::Find(const std::type_info& type) const {
  const auto it = m_ByClass.find(std::type_index(type));
  return it == m_ByClass.end() ? nullptr : it->second;
}

}  // namespace crash
