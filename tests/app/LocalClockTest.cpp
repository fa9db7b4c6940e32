#include "LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

namespace barnlark::app {
namespace {

std::string DateIn(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
    return LocalClock::Date();
}

// The wind-down keys its day on the device's own date, not the UTC one: 14 hours ahead of UTC and
// 11 behind are always on different days.
TEST(LocalClock, TheDateIsTheDevicesLocalDay) {
    const std::string ahead = DateIn("AHEAD-14");
    const std::string behind = DateIn("BEHIND+11");
    unsetenv("TZ");
    tzset();
    const std::regex day(R"(\d{4}-\d{2}-\d{2})");
    ASSERT_TRUE(std::regex_match(ahead, day)) << ahead;
    ASSERT_TRUE(std::regex_match(behind, day)) << behind;
    EXPECT_GT(ahead, behind);
    const std::string here = LocalClock::Date();
    EXPECT_TRUE(std::stoi(here.substr(0, 4)) == LocalClock::Year() || LocalClock::Date() != here)
        << "the year of " << here << " against " << LocalClock::Year();
}

} // namespace
} // namespace barnlark::app
