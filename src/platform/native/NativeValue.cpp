/*
 * Maps native types to readable names for messages and to JNI descriptors for method signatures.
 */
#include "platform/native/NativeValue.h"

namespace crash {
namespace {

const char* Descriptor(NativeType type) {
  switch (type) {
    case NativeType::Void: return "V";
    case NativeType::Bool: return "Z";
    case NativeType::Int: return "I";
    case NativeType::String: return "Ljava/lang/String;";
  }
  // Reached only by a value outside the enumerators.
  return "V";
}

}  // namespace

const char* NativeTypeName(NativeType type) {
  switch (type) {
    case NativeType::Void: return "void";
    case NativeType::Bool: return "boolean";
    case NativeType::Int: return "int";
    case NativeType::String: return "String";
  }
  return "void";
}

NativeType NativeTypeOf(const NativeResult& result) {
  constexpr NativeType kTypes[] = {NativeType::Void, NativeType::Bool, NativeType::Int, NativeType::String};
  // The table must list the types in the order of the result variant's alternatives, since the
  // index selects directly.
  return kTypes[result.index()];
}

// A string and an int returning a boolean give "(Ljava/lang/String;I)Z"; no arguments leave the
// parentheses empty.
std::string NativeSignature(const NativeArguments& arguments, NativeType returns) {
  std::string signature = "(";
  for (const NativeArgument& argument : arguments)
    signature += std::holds_alternative<std::string>(argument) ? Descriptor(NativeType::String) : Descriptor(NativeType::Int);
  return signature + ")" + Descriptor(returns);
}

}  // namespace crash
