/*
 * Gives the local time of day in seconds since midnight, keeping the sub-second part.
 */
#include "platform/qt/SystemClock.h"

#include <chrono>
#include <ctime>

namespace lumeko {

double SystemClock::timeOfDay() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The difference from the whole second that to_time_t gives back restores the fraction, e.g.
    // 14:03:07.25 yields 14*3600 + 3*60 + 7 + 0.25 = 50587.25.
    const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

} // namespace lumeko
