/*
 * Starts the test JVM on first use through a function-local static, so later calls get the same
 * one, and hands out its JNI environment.
 */
#include "platform/jni/Jvm.h"

#include <cstdio>
#include <cstdlib>

namespace crash::test {

JavaVM* TestJvm() {
  static JavaVM* vm = [] {
    static char classPath[4096];
    std::snprintf(classPath, sizeof classPath, "-Djava.class.path=%s", CRASHLINE_TEST_ACTIVITY_JAR);
    // -Xrs: the JVM leaves the process's signals alone.
    JavaVMOption options[] = {{classPath, nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) std::abort();
    return created;
  }();
  return vm;
}

JNIEnv* TestEnv() {
  void* env = nullptr;
  // GetEnv yields an environment only on a thread attached to the JVM, as the one that created it
  // is.
  TestJvm()->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

}  // namespace crash::test
