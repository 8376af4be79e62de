#pragma once

// Code signing: who signed this program, and whether another running process satisfies a signing
// requirement. Objects handed out are owned by the caller and given back with SecRelease.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::security {

using OSStatus = std::int32_t;

struct SecCodeObject;
struct SecStaticCodeObject;
struct SecRequirementObject;
using SecCodeRef = SecCodeObject*;
using SecStaticCodeRef = SecStaticCodeObject*;
using SecRequirementRef = SecRequirementObject*;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecCSUnsigned = -67062;
inline constexpr OSStatus errSecCSNoSuchCode = -67065;
inline constexpr OSStatus errSecCSReqInvalid = -67052;

inline constexpr std::uint32_t kSecCSDefaultFlags = 0;
inline constexpr std::uint32_t kSecCSSigningInformation = 2;

// The signing information the product reads: the team identifier is missing unless a team signed the code.
struct SigningInformation {
    std::optional<std::string> teamIdentifier;
};

OSStatus SecCodeCopySelf(std::uint32_t flags, SecCodeRef* self);
OSStatus SecCodeCopyStaticCode(SecCodeRef code, std::uint32_t flags, SecStaticCodeRef* staticCode);
OSStatus SecCodeCopySigningInformation(SecStaticCodeRef code, std::uint32_t flags, SigningInformation* information);

// The code of the running process with that pid (the guest attribute "pid").
OSStatus SecCodeCopyGuestWithPid(std::int32_t pid, std::uint32_t flags, SecCodeRef* guest);

OSStatus SecRequirementCreateWithString(std::string_view text, std::uint32_t flags, SecRequirementRef* requirement);

// 0 exactly when the code is validly signed and satisfies the requirement.
OSStatus SecCodeCheckValidity(SecCodeRef code, std::uint32_t flags, SecRequirementRef requirement);

void SecRelease(SecCodeRef code);
void SecRelease(SecStaticCodeRef code);
void SecRelease(SecRequirementRef requirement);

}  // namespace platform::security
