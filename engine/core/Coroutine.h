#pragma once
// The coroutine types under one name: libc++ before 14 has them only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace cs::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace cs::co
#else
#include <experimental/coroutine>
namespace cs::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace cs::co
#endif
