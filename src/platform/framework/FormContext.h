#pragma once
// What an opener hands to the form it opens: one object of a known type, or none. A form says
// which type it takes (UIFormLogic::ContextType); the form service checks the hand-over on open
// and gives a form that takes another type nothing, with an error naming the form, so a form
// never reads an object as what it is not. The opener keeps the object alive while the form holds
// on to it. Main thread only.

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace crash {

class FormContext {
 public:
  FormContext() = default;
  FormContext(std::nullptr_t) {}
  /// A const object is handed over for reading only: Get<const T>() answers it, Get<T>() does not.
  template <class T> FormContext(T* object) : m_Object(object), m_Type(object ? &typeid(T) : nullptr) {
    static_assert(!std::is_void_v<T>, "a form context is an object of a known type, not a void pointer");
    if constexpr (!std::is_const_v<T>) m_Mutable = object;
  }

  bool Empty() const { return m_Type == nullptr; }
  /// The object's type is `type` (const or not).
  bool Holds(const std::type_info& type) const { return m_Type && *m_Type == type; }
  /// The object when it is a T; null for none, another type, or a const object asked for as mutable.
  template <class T> T* Get() const {
    if (!Holds(typeid(T))) return nullptr;
    if constexpr (std::is_const_v<T>) return static_cast<T*>(m_Object);
    else return static_cast<T*>(m_Mutable);
  }
  /// The object's readable class name ("ProcedureMenu"); "nothing" when empty.
  std::string TypeName() const;
  /// The object's address, for an opener that recognises its own open by identity.
  const void* Identity() const { return m_Object; }

 private:
  const void* m_Object = nullptr;
  void* m_Mutable = nullptr;
  const std::type_info* m_Type = nullptr;
};

}  // namespace crash
