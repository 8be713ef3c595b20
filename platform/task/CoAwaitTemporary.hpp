#pragma once
// g++ 12 destroys an aggregate temporary twice when it is created inside a co_await
// expression: `co_await waitUntil([op] { ... })` with `op` holding a shared_ptr
// corrupts the reference count. Non-aggregate class temporaries (Tasks, tokens) are
// handled correctly, and so are closures that capture only trivially destructible
// things (`this`, pointers, numbers). The awaitable factories that take a callable
// refuse, at compile time, a temporary callable whose destructor does work: name it
// first (`const auto ready = [op] { ... }; co_await waitUntil(ready, ct);`).
#include <type_traits>

namespace platform::detail {

template <class F>
inline constexpr bool safeInCoAwait =
    !std::is_rvalue_reference_v<F&&> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

}  // namespace platform::detail

#define OSTREL_CO_AWAIT_TEMPORARY_MESSAGE \
    "g++ 12 destroys this temporary twice inside co_await: store the callable in a named variable and pass that"
