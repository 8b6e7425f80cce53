#pragma once
// Event ids: every event class gets its own id the first time it is used, distinct from every
// other event class's for the life of the process. Ids are never stored or sent anywhere, so
// their values may differ from run to run.

#include <string>
#include <typeinfo>

namespace crash {

/// The next free id (1, 2, 3, ...), remembering the class's readable name for diagnostics.
int RegisterEventClass(const std::type_info& type);

/// The readable class name of an id, or "event <id>" for an id no class has.
std::string EventClassName(int id);

/// The id of event class T.
template <class T>
int EventIdOf() {
  static const int s_Id = RegisterEventClass(typeid(T));
  return s_Id;
}

}  // namespace crash
