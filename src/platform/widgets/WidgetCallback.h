#pragma once
// A handler with identity for widget events: a member function on an object, or a free
// function. Two callbacks are equal when they call the same function on the same object, so a
// listener removes itself by building the same callback again. The object is not owned: it
// removes its callbacks before it goes (on disable or destroy).

#include <cstddef>
#include <cstring>

namespace crash {

template <class... Args> class WidgetCallback {
 public:
  template <class T> using Method = void (T::*)(Args...);
  using Function = void (*)(Args...);

  template <class T> WidgetCallback(T* object, Method<T> method)
      : m_Object(object), m_Class(&ClassTag<T>), m_Invoke(&InvokeMethod<T>) {
    static_assert(sizeof(method) <= kTargetSize, "member function pointer larger than expected");
    std::memcpy(m_Target, &method, sizeof(method));
  }
  explicit WidgetCallback(Function function) : m_Invoke(&InvokeFunction) {
    std::memcpy(m_Target, &function, sizeof(function));
  }

  void operator()(Args... args) const { m_Invoke(*this, args...); }

  friend bool operator==(const WidgetCallback& a, const WidgetCallback& b) {
    return a.m_Object == b.m_Object && a.m_Class == b.m_Class && a.m_Invoke == b.m_Invoke &&
           std::memcmp(a.m_Target, b.m_Target, kTargetSize) == 0;
  }

 private:
  using Invoker = void (*)(const WidgetCallback& self, Args... args);
  static constexpr std::size_t kTargetSize = 3 * sizeof(void*);
  // One address per class, so a base and a derived view of one object are told apart.
  template <class T> static inline const char ClassTag = 0;

  template <class T> static void InvokeMethod(const WidgetCallback& self, Args... args) {
    Method<T> method;
    std::memcpy(&method, self.m_Target, sizeof(method));
    (static_cast<T*>(self.m_Object)->*method)(args...);
  }
  static void InvokeFunction(const WidgetCallback& self, Args... args) {
    Function function;
    std::memcpy(&function, self.m_Target, sizeof(function));
    function(args...);
  }

  void* m_Object = nullptr;
  const void* m_Class = nullptr;
  Invoker m_Invoke;
  unsigned char m_Target[kTargetSize] = {};
};

}  // namespace crash
