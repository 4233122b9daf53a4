#pragma once
// The standard coroutine names (std::coroutine_handle, std::suspend_always, ...) for every standard library the
// game builds with. The browser build's libc++ 13 has the C++20 coroutines of its compiler but ships them only as
// <experimental/coroutine>; there the std names are the experimental ones, which the compiler accepts (and would
// warn about on every routine, as support it will drop in a later release than the one the browser build uses).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
