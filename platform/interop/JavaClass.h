#pragma once
// A handle to a Java class of the application, found by its full name, and the static
// calls the game makes on it. This is the whole of what the game sees: on the phone the
// handle wraps the class reference of the Java runtime, on the desktop a class that a
// stand-in registered (NativeClass.h). Calls are synchronous and block the caller.
//
// Nothing here throws or crashes. A class that is not there, a method it does not have,
// or arguments that do not fit the method give one log line and an empty Value; the
// typed helpers give their default instead, also after one log line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interop/Value.h"

namespace platform::interop {

class JavaClass {
public:
    // An invalid handle; every call on it logs and returns nothing.
    JavaClass() = default;

    // Looks the class up once. A class that is missing logs one line and gives an
    // invalid handle; calls on it still log and return nothing, never crash.
    static JavaClass Find(std::string_view className);

    bool IsValid() const;
    const std::string& Name() const { return name_; }

    // A static method by name. The arguments pick the overload, as a Java signature
    // would: (String) and (String, String) are two different methods.
    Value CallStatic(std::string_view method, std::vector<Value> args = {}) const;

    // The same call for a method of known return type. A result of any other type
    // (including nothing) logs one line and gives `fallback`.
    bool CallStaticBool(std::string_view method, std::vector<Value> args, bool fallback) const;
    int32_t CallStaticInt(std::string_view method, std::vector<Value> args, int32_t fallback) const;
    int64_t CallStaticLong(std::string_view method, std::vector<Value> args, int64_t fallback) const;
    float CallStaticFloat(std::string_view method, std::vector<Value> args, float fallback) const;
    std::string CallStaticString(std::string_view method, std::vector<Value> args,
                                 std::string fallback) const;

    // A static field; nothing (after one log line) when the class is missing. Fields
    // holding Java objects cannot cross the seam and also read as nothing.
    Value GetStaticField(std::string_view field) const;

    // What the platform keeps per class; opaque to the game.
    struct Handle;

private:
    // nullopt when the call could not be made (already logged).
    std::optional<Value> Invoke(std::string_view method, const std::vector<Value>& args) const;
    template <class T>
    T Typed(std::string_view method, const std::vector<Value>& args, T fallback) const;

    std::string name_;
    std::shared_ptr<Handle> handle_;
};

}  // namespace platform::interop
