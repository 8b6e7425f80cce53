/*
 * Demangles a type's runtime name through the C++ ABI and cuts off the enclosing scopes.
 */
#include "platform/framework/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace crash {

std::string ReadableClassName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the scopes before the last "::" outside template arguments.
  int depth = 0;
  // For "a::Note<b::C>" the first "::" sets this to 3; the one inside the brackets is skipped,
  // leaving "Note<b::C>".
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace crash
