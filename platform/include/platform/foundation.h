#pragma once

// Reference-counted immutable texts, as the platform's services hand them out; the current date; the main
// bundle's Info.plist and location; application-group containers; whole-file reads; threads and autorelease
// pools; scanning numbers; the system's exceptions and errors.

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace platform::foundation {

struct StringObject;
using StringRef = const StringObject*;

// A new text holding the UTF-8 bytes; the caller owns one reference.
StringRef StringCreateWithUTF8(std::string_view utf8);

// Gives up one reference; the text is freed with the last one. Null is ignored.
void StringRelease(StringRef text);

// The text's UTF-8 bytes. Null gives the empty text.
std::string StringCopyUTF8(StringRef text);

// A fresh random (version 4) UUID in canonical upper-case text: 8-4-4-4-12 hexadecimal digits.
std::string UUIDString();

// The user's Application Support folder, or nothing when the system cannot tell.
std::optional<std::string> applicationSupportDirectory();

// The current date, as `Date()` reads it: the system clock, unless a host pinned it. Can be called on any
// thread.
std::chrono::system_clock::time_point currentDate();

// Makes `currentDate` answer `date` from now on in this process (a widget host showing a chosen moment);
// nothing gives the system clock back. Can be called on any thread.
void pinCurrentDate(std::optional<std::chrono::system_clock::time_point> date);

// A value of an Info.plist entry that is not a text (a number, a boolean, a date, data, a list or a
// dictionary): the product only ever needs to tell it from a text.
struct NonTextInfoValue {};
using InfoDictionaryValue = std::variant<std::string, NonTextInfoValue>;

// The main bundle's Info.plist value under the key (`Bundle.main.object(forInfoDictionaryKey:)`); nothing
// when the key is absent, or the process has no main bundle or its Info.plist cannot be read. The main
// bundle is the application bundle that holds the process's executable or, once a host has loaded a widget
// extension (widgetkit.h), that extension's bundle. Can be called on any thread.
std::optional<InfoDictionaryValue> mainBundleObjectForInfoDictionaryKey(std::string_view key);

// The folder of the main bundle (`Bundle.main.bundlePath`), without a trailing separator; nothing when the
// process has no main bundle. Can be called on any thread.
std::optional<std::string> mainBundlePath();

// The folder the members of an application group share (`containerURL(forSecurityApplicationGroupIdentifier:)`),
// created readable by its owner only when first asked for; nothing when the identifier names no group
// this process belongs to or the folder cannot be made. Can be called on any thread.
std::optional<std::string> containerPathForSecurityApplicationGroupIdentifier(std::string_view groupIdentifier);

// A whole file's bytes, as they are.
using Data = std::string;

// The whole file in one read (`Data(contentsOf:)`), or the system's error for the read that failed. Only a
// regular file is read: anything else at the path (a folder, a FIFO, a device) is refused at once, without
// waiting on it, as `std::errc::invalid_argument`. Can be called on any thread.
std::variant<Data, std::error_code> dataWithContentsOfFile(const std::string& path);

// Whether the calling thread is the process's main thread, its first (`NSThread.isMainThread`).
bool isMainThread();

// A stretch of work on one thread, at whose end what the system handed out autoreleased during it is let go
// (`@autoreleasepool`). Made where the stretch begins and ended where it ends, on the same thread; pools
// nest, and end in the reverse order they began. A thread that calls the system again and again without
// returning to a run loop between calls (a JavaScript host calling a module) needs one per call, or nothing
// is let go until its outermost pool ends.
class AutoreleasePool {
public:
    AutoreleasePool() noexcept;
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    void* context_;  // what ending the pool needs (`objc_autoreleasePoolPush`'s answer)
};

// A hexadecimal number read from the start of `text` (`NSScanner scanHexLongLong:`): an optional "0x" or
// "0X", then hexadecimal digits in either case as far as they go; what follows them is left unread. Nothing
// when no digit comes first. A value past 64 bits gives the largest one.
std::optional<std::uint64_t> scanHexLongLong(std::string_view text);

// An exception the system raises (`NSException`): a programming error or a refusal it cannot report
// otherwise.
class NSException : public std::exception {
public:
    NSException(std::string name, std::string reason);
    ~NSException() override;
    NSException(const NSException&) = default;
    NSException& operator=(const NSException&) = default;

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override;

private:
    std::string name_;
    std::string reason_;
};

// An error the system reports through a completion handler (`NSError`).
struct NSError {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;
};

}  // namespace platform::foundation
