#pragma once
// The desktop side of JavaClass: stand-ins of the phone's Java services register classes
// here under the Java names the game looks up. Game code never includes this header.
//
// Registration is thread-safe. A class is called without the registry's lock held, so a
// class may register or unregister others from inside a call.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interop/Value.h"

namespace platform::interop {

class NativeClass {
public:
    virtual ~NativeClass() = default;

    // Whether a static method of this name exists; JavaClass logs and does not call
    // CallStatic for one that does not.
    virtual bool HasStaticMethod(std::string_view method) const = 0;
    // Answers one call. Arguments that do not fit any overload of the method are the
    // class's to report (one log line) and answer with nothing.
    virtual Value CallStatic(std::string_view method, const std::vector<Value>& args) = 0;
    virtual Value GetStaticField(std::string_view) { return {}; }
};

// A NativeClass made of one function per method name, for stand-ins.
class NativeMethodTable : public NativeClass {
public:
    using Method = std::function<Value(const std::vector<Value>& args)>;

    void Add(std::string method, Method function);

    bool HasStaticMethod(std::string_view method) const override;
    Value CallStatic(std::string_view method, const std::vector<Value>& args) override;

private:
    std::map<std::string, Method, std::less<>> methods_;
};

// Replaces any class registered under the same name. Handles found earlier by that name
// reach the new class.
void RegisterNativeClass(std::string name, std::shared_ptr<NativeClass> nativeClass);
void UnregisterNativeClass(std::string_view name);
// For tests: forget every class.
void UnregisterAllNativeClasses();

}  // namespace platform::interop
