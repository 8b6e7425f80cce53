/*
 * Hands out event ids by position in a list of class names, so the first class registered gets 1
 * and its name sits at index 0.
 */
#include "platform/framework/EventId.h"

#include <vector>

#include "platform/framework/ClassName.h"

namespace crash {
namespace {

// Built on first use, so registration works even during static initialisation.
std::vector<std::string>& ClassNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

int RegisterEventClass(const std::type_info& type) {
  ClassNames().push_back(ReadableClassName(type));
  return static_cast<int>(ClassNames().size());
}

std::string EventClassName(int id) {
  const auto& names = ClassNames();
  if (id >= 1 && id <= static_cast<int>(names.size())) return names[id - 1];
  return "event " + std::to_string(id);
}

}  // namespace crash
