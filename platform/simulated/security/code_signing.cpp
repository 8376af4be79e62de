// Code signing does not exist on this platform: every program is unsigned. Code objects can be had for
// this process and for running processes, but none carries a team and none passes a validity check.

#include <platform/security.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform::security {

struct SecCodeObject {
    std::int32_t pid;
};
struct SecStaticCodeObject {};
struct SecRequirementObject {
    std::string text;
};

OSStatus SecCodeCopySelf(std::uint32_t, SecCodeRef* self) {
    *self = new SecCodeObject{static_cast<std::int32_t>(getpid())};
    return errSecSuccess;
}

OSStatus SecCodeCopyStaticCode(SecCodeRef, std::uint32_t, SecStaticCodeRef* staticCode) {
    *staticCode = new SecStaticCodeObject{};
    return errSecSuccess;
}

OSStatus SecCodeCopySigningInformation(SecStaticCodeRef, std::uint32_t, SigningInformation* information) {
    *information = SigningInformation{};
    return errSecSuccess;
}

OSStatus SecCodeCopyGuestWithPid(std::int32_t pid, std::uint32_t, SecCodeRef* guest) {
    if (pid <= 0 || (kill(pid, 0) != 0 && errno == ESRCH)) return errSecCSNoSuchCode;
    *guest = new SecCodeObject{pid};
    return errSecSuccess;
}

OSStatus SecRequirementCreateWithString(std::string_view text, std::uint32_t, SecRequirementRef* requirement) {
    if (text.empty()) return errSecCSReqInvalid;
    *requirement = new SecRequirementObject{std::string(text)};
    return errSecSuccess;
}

OSStatus SecCodeCheckValidity(SecCodeRef, std::uint32_t, SecRequirementRef) {
    return errSecCSUnsigned;
}

void SecRelease(SecCodeRef code) {
    delete code;
}
void SecRelease(SecStaticCodeRef code) {
    delete code;
}
void SecRelease(SecRequirementRef requirement) {
    delete requirement;
}

}  // namespace platform::security
