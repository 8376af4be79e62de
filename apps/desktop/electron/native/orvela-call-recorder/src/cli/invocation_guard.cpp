#include "cli/invocation_guard.h"

#include <platform/security.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "audio/processes.h"
#include "events/emit.h"
#include "text/character_count.h"

namespace InvocationGuard {
namespace {

namespace security = platform::security;

constexpr std::array<std::string_view, 5> protectedCommands = {"record", "watch", "permission", "caller", "history"};
constexpr std::size_t minimumSecretLength = 32;
constexpr std::string_view developmentShellMarker = "/node_modules/electron/dist/Electron.app/";

constexpr Refusal missingSecret{"unauthorized", "Falta el secreto de arranque"};
constexpr Refusal fromTerminal{"unauthorized", "Este ayudante solo lo lanza la aplicación de escritorio"};
constexpr Refusal unknownParent{"unauthorized", "No se pudo identificar el proceso padre"};
constexpr Refusal unsignedParent{"unauthorized-parent", "El proceso padre no está firmado por la aplicación"};
constexpr Refusal foreignParent{"unauthorized-parent", "El proceso padre no pertenece a la aplicación"};
constexpr Refusal notDevelopmentShell{"unauthorized-parent", "El proceso padre no es la aplicación de desarrollo"};

// Owns one signing object and gives it back when it goes.
template <typename Ref>
class Owned {
public:
    Owned() = default;
    ~Owned() {
        if (ref_ != nullptr) security::SecRelease(ref_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Ref* out() { return &ref_; }
    Ref get() const { return ref_; }

private:
    Ref ref_ = nullptr;
};

std::optional<Refusal> checkParent(const Facts& facts) {
    if (facts.ownTeam) {
        if (facts.parentSatisfiesRequirement(*facts.ownTeam)) return std::nullopt;
        return unsignedParent;
    }
    if (const auto root = bundleRoot(facts.ownPath)) {
        if (facts.parentPath.starts_with(*root + "/")) return std::nullopt;
        return foreignParent;
    }
    if (facts.parentPath.find(developmentShellMarker) != std::string::npos) return std::nullopt;
    return notDevelopmentShell;
}

[[noreturn]] void refuse(const Refusal& refusal) {
    Emit::event("error", {{"code", refusal.code}, {"message", refusal.message}});
    Emit::exit(1);
}

}  // namespace

bool isProtected(std::string_view command) {
    return std::find(protectedCommands.begin(), protectedCommands.end(), command) != protectedCommands.end();
}

std::optional<Refusal> check(const Facts& facts) {
    if (!facts.secretLength || *facts.secretLength < minimumSecretLength) return missingSecret;
    if (facts.standardInputIsTerminal) return fromTerminal;
    if (facts.parentPath.empty() || facts.ownPath.empty()) return unknownParent;
    return checkParent(facts);
}

void enforce(std::string_view command) {
    if (!isProtected(command)) return;
    Facts facts;
    if (const char* secret = std::getenv("ORVELA_CALL_RECORDER_NONCE")) facts.secretLength = characterCount(secret);
    facts.standardInputIsTerminal = isatty(STDIN_FILENO) == 1;
    const auto parent = static_cast<std::int32_t>(getppid());
    facts.parentPath = Processes::executablePath(parent);
    facts.ownPath = Processes::executablePath(static_cast<std::int32_t>(getpid()));
    facts.ownTeam = ownTeamIdentifier();
    facts.parentSatisfiesRequirement = [parent](const std::string& team) {
        return parentSatisfiesRequirement(parent, team);
    };
    if (const auto refusal = check(facts)) refuse(*refusal);
}

std::optional<std::string> ownTeamIdentifier() {
    Owned<security::SecCodeRef> self;
    Owned<security::SecStaticCodeRef> onDisk;
    security::SigningInformation information;
    if (security::SecCodeCopySelf(security::kSecCSDefaultFlags, self.out()) != security::errSecSuccess ||
        security::SecCodeCopyStaticCode(self.get(), security::kSecCSDefaultFlags, onDisk.out()) !=
            security::errSecSuccess ||
        security::SecCodeCopySigningInformation(onDisk.get(), security::kSecCSSigningInformation, &information) !=
            security::errSecSuccess) {
        return std::nullopt;
    }
    if (!information.teamIdentifier || information.teamIdentifier->empty()) return std::nullopt;
    return information.teamIdentifier;
}

std::string requirementText(const std::string& team) {
    return "anchor apple generic and certificate leaf[subject.OU] = \"" + team + "\"";
}

bool parentSatisfiesRequirement(std::int32_t pid, const std::string& team) {
    Owned<security::SecCodeRef> guest;
    Owned<security::SecRequirementRef> requirement;
    if (security::SecCodeCopyGuestWithPid(pid, security::kSecCSDefaultFlags, guest.out()) != security::errSecSuccess ||
        security::SecRequirementCreateWithString(requirementText(team), security::kSecCSDefaultFlags,
                                                 requirement.out()) != security::errSecSuccess) {
        return false;
    }
    return security::SecCodeCheckValidity(guest.get(), security::kSecCSDefaultFlags, requirement.get()) ==
           security::errSecSuccess;
}

std::optional<std::string> bundleRoot(std::string_view path) {
    for (std::size_t start = 0;;) {
        const auto slash = path.find('/', start);
        const auto piece = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (piece.ends_with(".app")) return std::string(path.substr(0, start + piece.size()));
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

}  // namespace InvocationGuard
