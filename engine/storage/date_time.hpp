#pragma once
// A local date and time as ticks: 100-nanosecond intervals since 0001-01-01 00:00:00 of the
// device's local clock. No time zone is kept, as in the save files.
#include <cstdint>

namespace engine {

struct DateTime {
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    int64_t ticks = 0;

    // The current local date and time.
    static DateTime Now();
    // Midnight of the given calendar date (month 1 to 12, day 1 to 31).
    static DateTime FromDate(int year, int month, int day);

    // Days since 0001-01-01: equal for two times on the same calendar date.
    int64_t DayNumber() const { return ticks / TICKS_PER_DAY; }
    bool SameDate(const DateTime& other) const { return DayNumber() == other.DayNumber(); }

    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
