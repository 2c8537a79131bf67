#pragma once
// What every part of the stand-in works with: its rules, its state, its events log and
// its clock. Owned by the stand-in; the parts hold a reference for their whole life.
#include <cstdint>
#include <string>

#include "service/Clock.h"
#include "service/EventsLog.h"
#include "service/Rules.h"
#include "service/ServiceData.h"

namespace service {

struct Context {
    Rules rules;
    ServiceData data;
    EventsLog events;
    ServiceClock clock;

    int64_t Now() const { return clock.NowSeconds(); }
    std::string Today() const { return LocalDay(clock.Now()); }

    // Seconds left of a cool-down of `length` seconds started at the stored time of
    // `name`; 0 when it never started or is over. Never more than `length`, even when a
    // start lies ahead of the clock (a clock set back).
    int64_t CooldownLeft(const std::string& name, int64_t length) const {
        std::optional<int64_t> start = data.CooldownStart(name);
        if (!start || length <= 0) return 0;
        const int64_t left = *start + length - Now();
        return left < 0 ? 0 : (left > length ? length : left);
    }
};

}  // namespace service
