/*
 * Turns the system clock or a calendar date into ticks by way of the distance from 1970-01-01.
 */
#include "engine/storage/date_time.hpp"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
// Days from 1970-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // The offset in force at this moment, daylight saving included: two hours ahead of UTC is
    // 7,200,000,000 microseconds.
    const int64_t offsetMicros = static_cast<int64_t>(local.tm_gmtoff) * 1'000'000;
    return DateTime{UNIX_EPOCH_TICKS + (micros + offsetMicros) * 10};
}

DateTime DateTime::FromDate(int year, int month, int day) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{UNIX_EPOCH_TICKS + days * TICKS_PER_DAY};
}

}  // namespace engine
