/*
 * Writes Value to the named Animator parameter; without an Animator or a name, nothing happens.
 */
#include "platform/kits/AnimatorFloat.h"

#include "platform/anim/Animator.h"

namespace crash {

void AnimatorFloat::Apply() {
  if (auto* animator = GetComponent<Animator>(); animator && !Parameter.empty()) animator->SetFloat(Parameter, Value);
}

}  // namespace crash
