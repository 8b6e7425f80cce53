#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace crash {

void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends; the game goes on, as for any content error.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("timed routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("timed routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = other.m_Handle;
    other.m_Handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (m_Handle) m_Handle.destroy();
}

}  // namespace crash
