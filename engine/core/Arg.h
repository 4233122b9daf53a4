#pragma once
// The single optional argument of a call by name (buttons passing a GP price, "PlanetUpgrade" passing a size,
// callbacks of the device services passing a text).
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, int, float, std::string>;
using Handler = std::function<void(const Arg&)>;

namespace detail {
template <typename T> T ArgAs(const Arg& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    return std::string();
  } else {
    static_assert(sizeof(T) == 0, "handler arguments are int, float or string");
  }
}
} // namespace detail

namespace detail {
template <typename T> struct HandlerArg;
template <typename C, typename R> struct HandlerArg<R (C::*)() const> { using type = void; };
template <typename C, typename R> struct HandlerArg<R (C::*)()> { using type = void; };
template <typename C, typename R, typename A> struct HandlerArg<R (C::*)(A) const> { using type = std::decay_t<A>; };
template <typename C, typename R, typename A> struct HandlerArg<R (C::*)(A)> { using type = std::decay_t<A>; };
} // namespace detail

// Wraps a callable taking nothing, an int, a float, a string or an Arg into a Handler. A mismatched argument
// converts (int and float both ways, numbers to text); a missing one reads as zero or empty.
template <typename F> Handler MakeHandler(F f) {
  using A = typename detail::HandlerArg<decltype(&F::operator())>::type;
  if constexpr (std::is_void_v<A>) {
    return [fn = std::move(f)](const Arg&) mutable { fn(); };
  } else if constexpr (std::is_same_v<A, Arg>) {
    return Handler(std::move(f));
  } else {
    return [fn = std::move(f)](const Arg& a) mutable { fn(detail::ArgAs<A>(a)); };
  }
}

} // namespace engine
