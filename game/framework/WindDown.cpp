/*
 * Counts seconds of play against a limit in minutes and keeps the limit and the day's total in the
 * settings store. PlayClock passes each frame's time to Count, which calls Keep at intervals; Keep
 * checks the date before it writes. Initialise loads the stored state once, ahead of the first use
 * of the limit or the total. FallAsleep stops the count until Choose or GatePassed clears the flag
 * and starts from zero.
 */
#include "framework/WindDown.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace barnlark {

namespace {
constexpr const char* kChoiceKey = "windDown";
constexpr const char* kPlayedKey = "playedToday";
constexpr double kSecondsInADay = 24 * 60 * 60;
} // namespace

std::optional<int> WindDown::ParseChoice(const std::string& text) {
    int minutes = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    // The number must fill the whole text: "20" passes, while "20 " or "20x" stops short of the
    // end and is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (std::find(kChoices.begin(), kChoices.end(), minutes) == kChoices.end()) return std::nullopt;
    return minutes;
}

std::optional<double> WindDown::ParsePlayed(const std::string& text, const std::string& today) {
    const std::size_t space = text.find(' ');
    if (today.empty() || space == std::string::npos || text.compare(0, space, today) != 0 ||
        space != today.size())
        return std::nullopt;
    // Whole seconds, as Keep writes them.
    long long seconds = 0;
    const char* first = text.data() + space + 1;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, seconds);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    // A negative total or one above 86400 seconds cannot belong to one day.
    if (seconds < 0 || seconds > static_cast<long long>(kSecondsInADay)) return std::nullopt;
    return static_cast<double>(seconds);
}

std::optional<std::string> WindDown::Read(const char* key) const {
    try {
        return _engine.settings().Get(key);
    } catch (...) {
        return std::nullopt; // a store that cannot be read holds nothing
    }
}

void WindDown::Write(const char* key, const std::string& value) {
    try {
        _engine.settings().Set(key, value); // a failed write keeps the value for this run
    } catch (...) {
    }
}

void WindDown::Initialise() {
    if (_initialised) return;
    // Set first, so the store is loaded only once, whatever the reads give.
    _initialised = true;
    if (auto stored = Read(kChoiceKey))
        if (auto choice = ParseChoice(*stored)) _minutes = *choice;
    // The date must be known before the stored total is parsed, since a total of another day
    // counts as nothing played.
    _day = _engine.platform().LocalDate();
    if (auto stored = Read(kPlayedKey))
        if (auto seconds = ParsePlayed(*stored, _day)) _played = *seconds;
    if (_minutes > 0) StartClock();
}

void WindDown::StartClock() {
    engine::Scene& persistent = _engine.persistentScene();
    // One clock per engine: a second would count every frame twice.
    if (persistent.FindFirst<PlayClock>()) return; // an earlier AppWide of this engine made one
    engine::SceneObject* object = persistent.CreateObject("PlayClock");
    object->Attach(std::make_unique<PlayClock>());
}

double WindDown::minutes() {
    Initialise();
    return _minutes;
}

void WindDown::SetForRun(double minutes) {
    Initialise();
    // Infinity, NaN, negatives and anything over a day become 0. The limit is not written to the
    // store, but play counted under it still is.
    _minutes = std::isfinite(minutes) && minutes > 0 && minutes <= kMostMinutes ? minutes : 0;
    if (_minutes > 0) StartClock();
}

void WindDown::Choose(int minutes) {
    Initialise();
    // Going through the parser keeps one list of valid choices: 20 stays 20, 15 becomes 0.
    const int chosen = ParseChoice(std::to_string(minutes)).value_or(0);
    _minutes = chosen;
    // Written directly, because Keep does nothing when the choice is off.
    Write(kChoiceKey, std::to_string(chosen));
    _played = 0;
    _asleep = false;
    if (_minutes > 0) StartClock();
    Keep();
}

void WindDown::GatePassed() {
    if (!on()) return;
    _played = 0;
    _asleep = false;
    Keep();
}

void WindDown::FollowTheDate() {
    std::string today = _engine.platform().LocalDate();
    if (today == _day) return;
    _day = std::move(today);
    // Only the count restarts; a farm already asleep stays asleep over the change of date.
    _played = 0;
}

void WindDown::Count(double seconds) {
    // Time spent asleep is not play, and a bad frame time must not spoil the total.
    if (!on() || _asleep || !std::isfinite(seconds) || seconds <= 0) return;
    _played += seconds;
    _sinceKept += seconds;
    if (_sinceKept >= kKeepEvery) Keep();
}

double WindDown::played() {
    Initialise();
    return _played;
}

bool WindDown::timeUp() {
    // A limit of 10 minutes is reached at 600 seconds.
    return on() && _played >= _minutes * 60;
}

void WindDown::FallAsleep() {
    if (_asleep) return;
    _asleep = true;
    _engine.trace().Event("wind-down");
    Keep();
}

void WindDown::Keep() {
    if (!on()) return;
    // Comes before the text is built, so a total is never stored under a date it was not counted
    // on.
    FollowTheDate();
    _sinceKept = 0;
    char text[64];
    // Rounded down first, since the format alone would turn 59.7 into 60; the stored total never
    // exceeds what was played.
    std::snprintf(text, sizeof text, "%s %.0f", _day.c_str(), std::floor(_played));
    if (_kept == text) return; // each write reaches the disk; the same total needs none
    _kept = text;
    Write(kPlayedKey, _kept);
}

void PlayClock::Update() {
    WindDown& windDown = WindDown::Of(engine());
    const std::string& scene = engine().activeScene()->name();
    if (scene != _scene) {
        // The name is empty only on the clock's first frame, when no scene has been left yet.
        if (!_scene.empty()) windDown.Keep();
        _scene = scene;
    }
    windDown.Count(engine().time().delta);
}

} // namespace barnlark
