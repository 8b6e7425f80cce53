#pragma once
// Texts across JNI. Java's "modified UTF-8" differs from UTF-8 only for the NUL character and
// for characters beyond the Basic Multilingual Plane, which the game's texts do not use.

#include <jni.h>

#include <string>

namespace crash {

/// A copy of a Java string; "" for null.
std::string FromJava(JNIEnv* env, jstring text);

/// When a Java exception is pending: clears it and returns its toString(); otherwise "".
std::string TakePendingException(JNIEnv* env);

}  // namespace crash
