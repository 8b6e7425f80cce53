#pragma once
// The test program's one JVM (a process holds one), started at the first use with the test
// activity's classes on its class path and kept to the end of the process.

#include <jni.h>

namespace crash::test {

JavaVM* TestJvm();
/// The main thread's environment in the test JVM.
JNIEnv* TestEnv();

}  // namespace crash::test
