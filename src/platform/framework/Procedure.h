#pragma once
// The base of a procedure: one state of the ProcedureMachine, a stage of the application's flow.
//
// Lifecycle, in order, each call made by the machine that owns the procedure:
//   OnInit     once, when the machine is initialised
//   OnEnter    each time the machine changes to this procedure
//   OnUpdate   each frame while it is the current procedure
//   OnLeave    each time the machine changes away from it, and on shutdown (isShutdown true)
//   OnDestroy  once, when the machine shuts down

#include <typeinfo>

namespace crash {

class ProcedureMachine;

class Procedure {
 public:
  virtual ~Procedure() = default;

 protected:
  friend class ProcedureMachine;

  virtual void OnInit(ProcedureMachine& /*machine*/) {}
  virtual void OnEnter(ProcedureMachine& /*machine*/) {}
  /// elapseSeconds: scaled game time since the last frame; realElapseSeconds: unscaled.
  virtual void OnUpdate(ProcedureMachine& /*machine*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void OnLeave(ProcedureMachine& /*machine*/, bool /*isShutdown*/) {}
  virtual void OnDestroy(ProcedureMachine& /*machine*/) {}

  /// Moves the machine on to procedure T at once: this one leaves, T enters. Call it from
  /// OnEnter or OnUpdate and return right after.
  template <class T>
  void ChangeState(ProcedureMachine& machine);
};

}  // namespace crash

// ChangeState is defined after the machine it calls.
#include "platform/framework/ProcedureMachine.h"
