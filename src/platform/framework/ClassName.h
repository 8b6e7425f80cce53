#pragma once
// Readable class names for diagnostics ("ProcedureMenu", not a mangled symbol).

#include <string>
#include <typeinfo>

namespace crash {

/// The demangled name of the class, without this project's own namespace prefix.
std::string ReadableClassName(const std::type_info& type);

}  // namespace crash
