#pragma once

#include <memory>

#include <unicode/timezone.h>

// The device's time zone as the C library keeps it, in whatever form the device has it: TZ naming a zone
// (with or without a leading ":"), a zone file, or a POSIX rule with or without daylight saving (such as
// "CET-1CEST,M3.5.0,M10.5.0/3" or "<+0530>-5:30"), and /etc/localtime when TZ is unset. Every offset is
// asked of `localtime_r` for the instant in question, so the widget's times and days are the ones `date`
// and every other program of the device show: for rules that ICU cannot read, names it does not know, and
// zones whose rules changed after its own data was made.
//
// `localtime_r` tells the whole offset of an instant, not how much of it is daylight saving; the widget
// writes no zone names, so the whole offset is reported as the raw one and the daylight part as 0.
// Can be used on any thread; a copy asks the same C library.
class ZonaLocal final : public icu::TimeZone {
public:
    // The zone as TZ (or /etc/localtime) has it at the moment of the call: the C library is told to read
    // TZ again first, since it otherwise keeps the zone it read the first time.
    static std::unique_ptr<ZonaLocal> actual();

    void getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset, UErrorCode& ec) const override;
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      UErrorCode& status) const override;
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      int32_t monthLength, UErrorCode& status) const override;

    // The offset now, as a device's zone answers when asked without a date.
    int32_t getRawOffset() const override;
    // The device's zone is not the widget's to change: ignored.
    void setRawOffset(int32_t offsetMillis) override;
    // Whether daylight saving is in force now or half a year from now.
    UBool useDaylightTime() const override;
    UBool inDaylightTime(UDate date, UErrorCode& status) const override;
    UBool hasSameRules(const icu::TimeZone& other) const override;
    ZonaLocal* clone() const override;

    static UClassID getStaticClassID();
    UClassID getDynamicClassID() const override;

private:
    ZonaLocal();
    ZonaLocal(const ZonaLocal&) = default;
};
