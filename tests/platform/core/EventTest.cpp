/*
 * Exercises an event whose subscribers are identified by an object and a method, or by a bare key
 * for a lambda. The Listener helper records the values it hears and can add or remove another
 * subscription from inside its own handler, which is how the tests change the list during a raise.
 * Later tests remove many subscribers in scattered order and check that a settled list no longer
 * allocates.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "support/AllocationCounter.h"

using platform::Event;

namespace {

struct Listener {
    Event<int>* event = nullptr;
    std::vector<int> got;
    Listener* toRemove = nullptr;
    Listener* toAdd = nullptr;
    void OnValue(int v) {
        // Recorded before the list is changed, so the value is kept whatever the changes do.
        got.push_back(v);
        if (toRemove) event->Remove(toRemove, &Listener::OnValue);
        if (toAdd) event->Add(toAdd, &Listener::OnValue);
    }
    void Other(int v) { got.push_back(-v); }
};

}  // namespace

TEST(Event, RaiseWithoutListenersDoesNothing) {
    Event<int> e;
    e.Raise(1);
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, HandlersAreEqualByObjectAndMethod) {
    Event<int> e;
    Listener a, b;
    e.Remove(&a, &Listener::OnValue);  // remove, then add: one subscription
    e.Add(&a, &Listener::OnValue);
    e.Remove(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::OnValue);
    e.Remove(&b, &Listener::Other);  // a different method of b: nothing to remove
    e.Raise(3);
    EXPECT_EQ(a.got, (std::vector<int>{3, -3}));
    EXPECT_EQ(b.got, (std::vector<int>{3}));
    // The third subscription is a's second method: two methods of one object count separately.
    EXPECT_EQ(e.Count(), 3);
}

TEST(Event, ChangesDuringRaiseNeitherCrashNorSkip) {
    Event<int> e;
    Listener first, second, third, late;
    for (Listener* l : {&first, &second, &third, &late}) l->event = &e;
    first.toRemove = &second;  // removed before its turn: not called
    first.toAdd = &late;       // added during the raise: first called next time
    e.Add(&first, &Listener::OnValue);
    e.Add(&second, &Listener::OnValue);
    e.Add(&third, &Listener::OnValue);
    for (int i = 0; i < 50; ++i) e.Add(&third, &Listener::Other);  // storage grows while raising
    e.Raise(1);
    EXPECT_EQ(first.got, (std::vector<int>{1}));
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(third.got.front(), 1);
    EXPECT_TRUE(late.got.empty());
    // Late joined during the first raise. Without this reset the second raise would subscribe it
    // once more.
    first.toAdd = nullptr;
    e.Raise(2);
    EXPECT_EQ(late.got, (std::vector<int>{2}));
}

TEST(Event, ListenerRemovingItselfDuringRaise) {
    Event<> e;
    int calls = 0;
    int token = 0;
    // A lambda cannot be compared, so the address of token stands for it in Add and Remove.
    e.Add(&token, [&] {
        ++calls;
        e.Remove(&token);
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, ManyListenersLeavingOneByOneLeaveExactlyTheRestSubscribed) {
    Event<int> e;
    std::vector<Listener> listeners(300);
    for (auto& l : listeners) e.Add(&l, &Listener::OnValue);
    // Leave in a scattered order, raising now and then: the rest hear every raise once.
    int left = 0;
    for (size_t k = 0; k < listeners.size(); ++k) {
        // 7 and 300 share no factor, so k * 7 modulo 300 reaches each index exactly once.
        const size_t i = (k * 7) % listeners.size();
        e.Remove(&listeners[i], &Listener::OnValue);
        e.Remove(&listeners[i], &Listener::OnValue);  // a second removal finds nothing
        ++left;
        // Raised after the removal, so the listener that leaves in step k does not hear the raise
        // of that step.
        if (k % 25 == 0) e.Raise(int(k));
        ASSERT_EQ(e.Count(), int(listeners.size()) - left);
    }
    for (size_t i = 0; i < listeners.size(); ++i) {
        // Each heard the raises made before it left, once each.
        const size_t k = (i * 43) % listeners.size();  // 43 is 7's inverse modulo 300
        // Counts the multiples of 25 below k: none for k = 0, one for 1 to 25, two for 26.
        const size_t expected = k / 25 + (k % 25 == 0 ? 0 : 1);
        ASSERT_EQ(listeners[i].got.size(), expected) << i;
    }
    EXPECT_FALSE(e.HasListeners());
}

TEST(Event, SubscribingAndLeavingInAWarmFrameAllocatesNothing) {
    Event<int> e;
    std::vector<Listener> listeners(100);
    auto cycle = [&] {
        // The previous cycle left only the odd half subscribed. Removing before adding brings the
        // list back to 100 without doubling those.
        for (auto& l : listeners) {
            e.Remove(&l, &Listener::OnValue);
            e.Add(&l, &Listener::OnValue);
        }
        e.Raise(1);
        for (size_t i = 0; i < listeners.size(); i += 2) e.Remove(&listeners[i], &Listener::OnValue);
        e.Raise(2);
        // Clearing keeps the capacity. With four places reserved and at most two values a cycle,
        // the listeners' own vectors do not allocate, so a counted allocation would come from the
        // event.
        for (auto& l : listeners) l.got.clear();
    };
    for (auto& l : listeners) l.got.reserve(4);
    for (int i = 0; i < 5; ++i) cycle();  // the list reaches its working size
    const long before = platform::testing::AllocationCount();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(platform::testing::AllocationCount() - before, 0);
    // Each cycle ends by removing the even indexes, which leaves 50 of 100.
    EXPECT_EQ(e.Count(), 50);
}
