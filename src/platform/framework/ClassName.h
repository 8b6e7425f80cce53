#pragma once
// Readable class names for diagnostics ("ProcedureMenu", not a mangled symbol).

#include <string>
#include <typeinfo>

namespace crash {

/// The demangled name of the class without its namespaces ("ProcedureMenu", "Note<1>").
std::string ReadableClassName(const std::type_info& type);

}  // namespace crash
