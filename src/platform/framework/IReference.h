#pragma once
// The contract of anything the ReferencePool hands out.

namespace crash {

/// A poolable object. The pool calls Clear() each time an instance comes back, before it can be
/// handed out again; what Clear() resets is the class's own decision.
class IReference {
 public:
  virtual ~IReference() = default;
  virtual void Clear() = 0;
};

}  // namespace crash
