#pragma once

// Authorisation statuses as the shell reads them.

#include <cstdint>
#include <string_view>

namespace NotifyPermission {

// 0 "not-determined", 1 "denied", 2 "granted", 3 "provisional"; any other status, including ones newer
// systems report, "unknown".
std::string_view TextoDeEstado(std::int64_t estado);

}  // namespace NotifyPermission
