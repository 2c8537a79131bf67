#pragma once
// Delayed routines: C++ coroutines that belong to a behaviour and wait in game terms.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);   // scaled game seconds: frozen at time scale 0
//       co_await NextFrame();
//       co_await NextPhysicsStep();
//       co_await Until([this] { return ready; });
//       co_await Other();             // a sub-routine; it dies with its parent
//   }
//   StartRoutine(Blink());
//
// A routine runs until its first wait inside StartRoutine. It ends when it returns, when
// its behaviour stops it, or when the behaviour's object is switched off or destroyed.
// Stopping a routine from inside itself (directly or through a call such as "stop every
// routine of this controller") is safe: it simply never resumes.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Behaviour;
struct RoutineState;
struct RoutineTicket;

enum class RoutineStatus { Running, Done, Aborted };

enum class WaitKind { None, Frame, PhysicsStep, Seconds, Until, Child };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool of recycled blocks (RoutineFrames.h): starting a
        // routine in a warm frame allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a Routine runs it as a sub-routine of the current one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits. Each one, when awaited, tells the scheduler what the routine waits for.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// A started routine, as seen from outside: ask whether it is still running, or stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint32_t id, RoutineTicket* ticket);
    RoutineHandle(const RoutineHandle& other);
    RoutineHandle(RoutineHandle&& other) noexcept
        : id_(std::exchange(other.id_, 0)), ticket_(std::exchange(other.ticket_, nullptr)) {}
    RoutineHandle& operator=(RoutineHandle other) noexcept {
        std::swap(id_, other.id_);
        std::swap(ticket_, other.ticket_);
        return *this;
    }
    ~RoutineHandle();

    uint32_t Id() const { return id_; }
    RoutineStatus Status() const;
    bool IsRunning() const { return Status() == RoutineStatus::Running; }
    void Stop() const;

private:
    uint32_t id_ = 0;
    RoutineTicket* ticket_ = nullptr;
};

}  // namespace platform
