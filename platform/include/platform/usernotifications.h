#pragma once

// The user-notification centre: the user's notification settings for this application, and asking the user
// for permission to notify.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/foundation.h"

namespace platform::usernotifications {

// `UNAuthorizationStatus` values. The system may report values newer than these.
inline constexpr std::int64_t UNAuthorizationStatusNotDetermined = 0;
inline constexpr std::int64_t UNAuthorizationStatusDenied = 1;
inline constexpr std::int64_t UNAuthorizationStatusAuthorized = 2;
inline constexpr std::int64_t UNAuthorizationStatusProvisional = 3;

// `UNNotificationSetting` values.
inline constexpr std::int64_t UNNotificationSettingNotSupported = 0;
inline constexpr std::int64_t UNNotificationSettingDisabled = 1;
inline constexpr std::int64_t UNNotificationSettingEnabled = 2;

// `UNAuthorizationOptions` bits.
inline constexpr std::uint64_t UNAuthorizationOptionBadge = 1U << 0;
inline constexpr std::uint64_t UNAuthorizationOptionSound = 1U << 1;
inline constexpr std::uint64_t UNAuthorizationOptionAlert = 1U << 2;

struct UNNotificationSettings {
    std::int64_t authorizationStatus = UNAuthorizationStatusNotDetermined;
    std::int64_t notificationCenterSetting = UNNotificationSettingNotSupported;
    std::int64_t soundSetting = UNNotificationSettingNotSupported;
};

// The application's notification centre. Its completion handlers run on a thread of the system's, at most
// once each, whenever the system answers: possibly long after the call, possibly never.
class UNUserNotificationCenter {
public:
    using SettingsHandler = std::function<void(std::optional<UNNotificationSettings>)>;
    using AuthorizationHandler = std::function<void(bool granted, std::optional<foundation::NSError> error)>;

    // The process's centre (`currentNotificationCenter`), which lives as long as the process; null when
    // the system has none for it. Throws `foundation::NSException` when the system refuses the process
    // one (a process outside an application bundle, for one). Can be called on any thread.
    static UNUserNotificationCenter* current();

    // Asks for the user's settings (`getNotificationSettingsWithCompletionHandler:`). Throws
    // `foundation::NSException` when the system refuses to ask.
    void getNotificationSettings(SettingsHandler completion);

    // Asks the user for permission with the options (`requestAuthorizationWithOptions:completionHandler:`).
    // Throws `foundation::NSException` when the system refuses to ask.
    void requestAuthorization(std::uint64_t options, AuthorizationHandler completion);

private:
    UNUserNotificationCenter() = default;
};

}  // namespace platform::usernotifications
