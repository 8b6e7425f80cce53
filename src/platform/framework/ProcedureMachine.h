#pragma once
// The procedure machine: the application's flow as a chain of procedures, one current at a time,
// with named integers that one procedure hands to the next. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/framework/Procedure.h"

namespace crash {

class ProcedureMachine {
 public:
  ProcedureMachine() = default;
  ProcedureMachine(const ProcedureMachine&) = delete;
  ProcedureMachine& operator=(const ProcedureMachine&) = delete;
  /// Shuts down when still running.
  ~ProcedureMachine();

  /// Takes the procedures (at most one of each class) and runs OnInit on each, in the given order.
  /// Returns false, with an error logged, for an empty list, a repeated class or a second call.
  bool Initialize(std::vector<std::unique_ptr<Procedure>> procedures);

  /// Enters the entrance procedure T. False, with an error logged, when T is not one of the
  /// procedures or the machine has started already.
  template <class T>
  bool Start() {
    return StartProcedure(typeid(T));
  }
  bool StartProcedure(const std::type_info& type);

  /// Runs the current procedure's per-frame step.
  void Update(float elapseSeconds, float realElapseSeconds);

  /// Leaves the current procedure (isShutdown true) and destroys every procedure, last first.
  void Shutdown();

  /// Leaves the current procedure and enters the procedure of that class. Logs an error and stays
  /// when there is no such procedure, or when called while a procedure is leaving.
  void ChangeProcedure(const std::type_info& type);

  Procedure* CurrentProcedure() const { return m_Current; }
  /// Seconds of scaled time the current procedure has been running.
  float CurrentProcedureTime() const { return m_CurrentTime; }
  template <class T>
  T* GetProcedure() const {
    return static_cast<T*>(Find(typeid(T)));
  }
  template <class T>
  bool IsCurrent() const {
    return m_Current && typeid(*m_Current) == typeid(T);
  }

  /// Named integers, kept across procedure changes until removed or the machine shuts down.
  void SetData(std::string_view name, int value);
  /// The value, or `fallback` when the name has none.
  int GetData(std::string_view name, int fallback = 0) const;
  bool HasData(std::string_view name) const;
  bool RemoveData(std::string_view name);

 private:
  Procedure* Find(const std::type_info& type) const;

  std::vector<std::unique_ptr<Procedure>> m_Procedures;
  std::unordered_map<std::type_index, Procedure*> m_ByClass;
  std::unordered_map<std::string, int> m_Data;
  Procedure* m_Current = nullptr;
  float m_CurrentTime = 0.0f;
  bool m_Initialized = false;
  bool m_Leaving = false;
};

}  // namespace crash

template <class T>
void crash::Procedure::ChangeState(ProcedureMachine& machine) {
  machine.ChangeProcedure(typeid(T));
}
