#pragma once

// g++ ships <coroutine>; the web toolchain's libc++ 14 only has the experimental header.
#if __has_include(<coroutine>) && !defined(BAGCHECK_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro
{
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#endif
