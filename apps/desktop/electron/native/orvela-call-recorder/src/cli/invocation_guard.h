#pragma once

// Only the desktop application that ships this program may start its guarded commands. Where a recording
// may be written is in output_location.h.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace InvocationGuard {

// True only in a debug build; it decides whether "--debug-texts" has any effect.
inline constexpr bool isDebug = ORVELA_IS_DEBUG;

struct Refusal {
    std::string_view code;
    std::string_view message;
};

// What the check looks at. The secret itself is never kept: only its length in user-perceived characters.
struct Facts {
    std::optional<std::size_t> secretLength;
    bool standardInputIsTerminal = false;
    std::string parentPath;  // empty when it cannot be read
    std::string ownPath;     // empty when it cannot be read
    std::optional<std::string> ownTeam;
    // Asked only for a team-signed build: whether the parent process satisfies the team's requirement.
    std::function<bool(const std::string& team)> parentSatisfiesRequirement;
};

bool isProtected(std::string_view command);

// The first rule the facts break, in the order the rules are checked; nothing when they pass.
std::optional<Refusal> check(const Facts& facts);

// Returns when the command is not guarded or the invocation passes; otherwise writes one "error" event
// and ends the process with status 1. Runs on the main thread before any option is read.
void enforce(std::string_view command);

// The team identifier of this program's own signature; absent for an unsigned build.
std::optional<std::string> ownTeamIdentifier();

// The signing requirement a parent must satisfy for a team.
std::string requirementText(const std::string& team);

bool parentSatisfiesRequirement(std::int32_t pid, const std::string& team);

// The application bundle folder that contains the path: everything up to the first component that ends
// in ".app".
std::optional<std::string> bundleRoot(std::string_view path);

}  // namespace InvocationGuard
