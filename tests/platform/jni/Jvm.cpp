#include "platform/jni/Jvm.h"

#include <cstdlib>
#include <string>

namespace crash::test {

JavaVM* TestJvm() {
  static JavaVM* vm = [] {
    std::string classPath = std::string("-Djava.class.path=") + CRASHLINE_TEST_ACTIVITY_JAR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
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
  TestJvm()->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

}  // namespace crash::test
