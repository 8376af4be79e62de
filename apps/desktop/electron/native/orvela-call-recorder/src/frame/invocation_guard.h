#pragma once

namespace InvocationGuard {

// True only in a debug build; it decides whether "--debug-texts" has any effect.
inline constexpr bool isDebug = ORVELA_IS_DEBUG;

}  // namespace InvocationGuard
