#pragma once
// Events: a list of callbacks on a component, raised synchronously in subscription order.
//
//   engine::Event<Button&> OnPressed;
//   auto s = button.OnPressed.Subscribe([this](Button& b) { Keypad_OnPressed(b); });
//   button.OnPressed.Unsubscribe(s);
//
// A callback may subscribe or unsubscribe (itself or another) while the event is being raised: one
// subscribed during a raise is first called by the next raise, one unsubscribed during a raise is not
// called any more, also not later in the same raise. Subscribing allocates; raising does not.
#include <cstdint>
#include <functional>
#include <list>
#include <utility>

namespace engine {

struct Subscription {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Subscription Subscribe(Callback callback) {
        _entries.push_back(Entry{++_nextId, std::move(callback)});
        return Subscription{_nextId};
    }
    void Unsubscribe(Subscription s) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id != s.id || s.id == 0) continue;
            if (_raising > 0) {
                it->id = 0; // erased once the raise is over
            } else {
                _entries.erase(it);
            }
            return;
        }
    }
    void Clear() {
        if (_raising > 0) {
            for (auto& e : _entries)
                e.id = 0;
        } else {
            _entries.clear();
        }
    }
    bool empty() const {
        for (auto& e : _entries)
            if (e.id != 0) return false;
        return true;
    }

    void Raise(Args... args) {
        ++_raising;
        const std::uint32_t newest = _nextId;
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->id != 0 && it->id <= newest) it->callback(args...);
        if (--_raising == 0) _entries.remove_if([](const Entry& e) { return e.id == 0; });
    }

private:
    struct Entry {
        std::uint32_t id;
        Callback callback;
    };
    std::list<Entry> _entries; // stable while callbacks add to it
    std::uint32_t _nextId = 0;
    int _raising = 0;
};

} // namespace engine
