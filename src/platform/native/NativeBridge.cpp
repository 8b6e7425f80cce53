/*
 * Keeps the process's activity pointer in one file-local variable, which starts null and owns
 * nothing.
 */
#include "platform/native/NativeBridge.h"

namespace crash {
namespace {
NativeActivity* s_CurrentActivity = nullptr;
}  // namespace

NativeActivity* NativeBridge::CurrentActivity() { return s_CurrentActivity; }

void NativeBridge::SetCurrentActivity(NativeActivity* activity) { s_CurrentActivity = activity; }

}  // namespace crash
