#pragma once
// The values that cross the Java bridge. A call's parameters are strings (a Java String) and
// 32-bit numbers (a Java int), in order; its return is nothing, a boolean, a 32-bit number or
// a string. The Java type descriptor of a call ("(Ljava/lang/String;I)V") names the method's
// overload on both sides, so the desktop layer refuses exactly the calls the phone would.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace crash {

using NativeArgument = std::variant<std::string, std::int32_t>;
using NativeArguments = std::vector<NativeArgument>;

/// What a native method returns.
enum class NativeType { Void, Bool, Int, String };

/// A native method's result; the alternative follows its NativeType (monostate for Void).
using NativeResult = std::variant<std::monostate, bool, std::int32_t, std::string>;

/// "void", "boolean", "int" or "String".
const char* NativeTypeName(NativeType type);
/// The type of a result's alternative.
NativeType NativeTypeOf(const NativeResult& result);
/// The Java type descriptor of a method taking `arguments` and returning `returns`.
std::string NativeSignature(const NativeArguments& arguments, NativeType returns);

}  // namespace crash
