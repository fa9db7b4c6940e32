/*
 * Reads the system clock afresh on each call and breaks it down into local calendar fields.
 */
#include "LocalClock.h"

#include <ctime>

namespace barnlark::app {

namespace {
bool Today(std::tm& local) {
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, &local) != nullptr;
}
} // namespace

int LocalClock::Year() {
    std::tm local{};
    Today(local);
    // tm_year counts from 1900, so 125 stands for 2025.
    return local.tm_year + 1900;
}

std::string LocalClock::Date() {
    std::tm local{};
    if (!Today(local)) return "";
    char date[16];
    if (std::strftime(date, sizeof date, "%Y-%m-%d", &local) == 0) return "";
    return date;
}

} // namespace barnlark::app
