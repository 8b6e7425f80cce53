/*
 * Runs one native call as a JNI method call on the current activity. Call opens a LocalFrame,
 * reads the activity, looks the method up, converts the arguments with ToJava and passes them to
 * Invoke, which picks the JNI function by return type. Java exceptions are cleared and turned into
 * NativeCallError, since most JNI functions must not be called while one is pending.
 */
#include "platform/jni/JniActivity.h"

#include <vector>

#include "platform/jni/JniStrings.h"
#include "platform/native/NativeCallError.h"

namespace crash {
namespace {

// Every local reference a call makes is freed with the frame, however the call ends.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, std::size_t references) : m_Env(env) {
    // Call asks for its arguments plus three: the activity, its class and a string result. Two
    // arguments thus reserve 5 + 4 = 9 slots. When the push fails, the throw leaves the object
    // unconstructed, so the destructor does not pop a frame that was never pushed.
    if (env->PushLocalFrame(static_cast<jint>(references) + 4) != 0) {
      env->ExceptionClear();
      throw NativeCallError("out of JNI local references");
    }
  }
  ~LocalFrame() { m_Env->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* m_Env;
};

void ThrowIfJavaFailed(JNIEnv* env) {
  if (env->ExceptionCheck()) throw NativeCallError(TakePendingException(env));
}

std::vector<jvalue> ToJava(JNIEnv* env, const NativeArguments& arguments) {
  // A jvalue is an untagged union: the member filled here must match the type NativeSignature
  // wrote for the same argument, or Java reads the wrong bits.
  std::vector<jvalue> values(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (const std::string* text = std::get_if<std::string>(&arguments[i])) {
      values[i].l = env->NewStringUTF(text->c_str());
      ThrowIfJavaFailed(env);
    } else {
      values[i].i = std::get<std::int32_t>(arguments[i]);
    }
  }
  return values;
}

NativeResult Invoke(JNIEnv* env, jobject activity, jmethodID method, const jvalue* values, NativeType returns) {
  switch (returns) {
    case NativeType::Void: env->CallVoidMethodA(activity, method, values); break;
    case NativeType::Bool: {
      const bool answer = env->CallBooleanMethodA(activity, method, values) == JNI_TRUE;
      // What a JNI call returns means nothing once Java has thrown, so the check comes before the
      // answer is used.
      ThrowIfJavaFailed(env);
      return answer;
    }
    case NativeType::Int: {
      const std::int32_t answer = env->CallIntMethodA(activity, method, values);
      ThrowIfJavaFailed(env);
      return answer;
    }
    case NativeType::String: {
      auto answer = static_cast<jstring>(env->CallObjectMethodA(activity, method, values));
      ThrowIfJavaFailed(env);
      return FromJava(env, answer);
    }
  }
  ThrowIfJavaFailed(env);
  return std::monostate{};
}

}  // namespace

JniActivity::JniActivity(JavaVM* vm, jclass hostClass, const std::string& activityType) : m_Vm(vm) {
  JNIEnv* env = Env();
  // The class reference passed in may be local and end with the caller's frame; the global one
  // lasts until the destructor. A constructor that throws gets no destructor call, hence the
  // explicit delete on the failure path.
  m_HostClass = static_cast<jclass>(env->NewGlobalRef(hostClass));
  m_CurrentActivity = env->GetStaticFieldID(m_HostClass, "currentActivity", activityType.c_str());
  if (!m_CurrentActivity) {
    env->ExceptionClear();
    env->DeleteGlobalRef(m_HostClass);
    throw NativeCallError("the host class has no static field currentActivity of type " + activityType);
  }
}

JniActivity::~JniActivity() { Env()->DeleteGlobalRef(m_HostClass); }

JNIEnv* JniActivity::Env() const {
  void* env = nullptr;
  // GetEnv only reports an existing attachment and does not attach the thread. The destructor
  // comes through here too, so it also needs an attached thread.
  if (m_Vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) throw NativeCallError("the calling thread is not attached to the JVM");
  return static_cast<JNIEnv*>(env);
}

NativeResult JniActivity::Call(const std::string& method, const NativeArguments& arguments, NativeType returns) {
  JNIEnv* env = Env();
  const LocalFrame frame(env, arguments.size() + 3);
  jobject activity = env->GetStaticObjectField(m_HostClass, m_CurrentActivity);
  ThrowIfJavaFailed(env);
  if (!activity) throw NativeCallError("no current activity");
  const std::string signature = NativeSignature(arguments, returns);
  jmethodID id = env->GetMethodID(env->GetObjectClass(activity), method.c_str(), signature.c_str());
  if (!id) {
    env->ExceptionClear();  // NoSuchMethodError
    throw NativeCallError("no method " + method + signature);
  }
  const std::vector<jvalue> values = ToJava(env, arguments);
  return Invoke(env, activity, id, values.data(), returns);
}

}  // namespace crash
