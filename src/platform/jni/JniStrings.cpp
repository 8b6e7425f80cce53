/*
 * Copies Java text into std::string and turns a pending exception into a message, releasing the
 * JNI references and buffers it took itself.
 */
#include "platform/jni/JniStrings.h"

namespace crash {

std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return {};
  std::string copy(chars);
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

std::string TakePendingException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return {};
  // Must come before the lookups below, which JNI does not allow while an exception is pending.
  env->ExceptionClear();
  jclass throwable = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
  auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
  // If toString() threw, text is not usable and the message falls back to "a Java exception".
  std::string message = env->ExceptionCheck() ? std::string() : FromJava(env, text);
  env->ExceptionClear();  // an exception in toString() itself leaves only the class to tell
  if (text) env->DeleteLocalRef(text);
  env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(thrown);
  return message.empty() ? "a Java exception" : message;
}

}  // namespace crash
