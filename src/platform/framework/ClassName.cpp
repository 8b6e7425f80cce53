#include "platform/framework/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace crash {

std::string ReadableClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const std::string ownNamespace = "crash::";
  if (name.rfind(ownNamespace, 0) == 0) name.erase(0, ownNamespace.size());
  return name;
}

}  // namespace crash
