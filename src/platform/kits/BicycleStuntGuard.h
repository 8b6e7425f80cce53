#pragma once
// What a bicycle's stunt controller tells the bicycle body: while a stunt holds the bicycle, the
// body declares no crash from its tilt and leaves the forward/back offset of its centre of mass
// where the stunt put it. Implemented by a component on the bicycle (found below its body).

namespace crash {

class BicycleStuntGuard {
 public:
  virtual ~BicycleStuntGuard() = default;
  /// Read every physics step.
  virtual bool StuntHoldsBike() const = 0;
};

}  // namespace crash
