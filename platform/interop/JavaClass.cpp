// The desktop JavaClass: names resolve in the registry of NativeClass.h. On the phone
// this file is replaced by one over the Java runtime's native interface.
#include "platform/interop/JavaClass.h"

#include <string>
#include <type_traits>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/interop/NativeClassRegistry.h"

namespace platform::interop {

// A class is looked up by name again at each call, so a handle found before a stand-in
// was installed again reaches the new one; the handle only records that Find succeeded.
struct JavaClass::Handle {};

namespace {

std::string ArgumentList(const std::vector<Value>& args) {
    std::string list;
    for (const Value& arg : args) {
        if (!list.empty()) list += ", ";
        list += TypeName(arg);
    }
    return "(" + list + ")";
}

template <class T>
constexpr std::string_view JavaTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    if constexpr (std::is_same_v<T, int32_t>) return "int";
    if constexpr (std::is_same_v<T, int64_t>) return "long";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, std::string>) return "String";
}

}  // namespace

JavaClass JavaClass::Find(std::string_view className) {
    JavaClass found;
    found.name_ = std::string(className);
    if (detail::FindNativeClass(className)) {
        found.handle_ = std::make_shared<Handle>();
    } else {
        Log::Error("interop: no Java class " + found.name_);
    }
    return found;
}

bool JavaClass::IsValid() const {
    return handle_ != nullptr;
}

std::optional<Value> JavaClass::Invoke(std::string_view method, const std::vector<Value>& args) const {
    // Described only when something is wrong: a call is made for every paid ball hit.
    const auto call = [&] { return name_ + "." + std::string(method) + ArgumentList(args); };
    std::shared_ptr<NativeClass> target = handle_ ? detail::FindNativeClass(name_) : nullptr;
    if (!target) {
        Log::Error("interop: cannot call " + call() + ": the class is not loaded");
        return std::nullopt;
    }
    if (!target->HasStaticMethod(method)) {
        Log::Error("interop: no static method " + call());
        return std::nullopt;
    }
    return target->CallStatic(method, args);
}

Value JavaClass::CallStatic(std::string_view method, std::vector<Value> args) const {
    return Invoke(method, args).value_or(Value{});
}

template <class T>
T JavaClass::Typed(std::string_view method, const std::vector<Value>& args, T fallback) const {
    std::optional<Value> result = Invoke(method, args);
    if (!result) return fallback;
    if (T* typed = std::get_if<T>(&*result)) return std::move(*typed);
    Log::Error("interop: " + name_ + "." + std::string(method) + " returned " +
               std::string(TypeName(*result)) + " where " + std::string(JavaTypeOf<T>()) +
               " was expected; using " + Describe(Value(fallback)));
    return fallback;
}

bool JavaClass::CallStaticBool(std::string_view method, std::vector<Value> args, bool fallback) const {
    return Typed<bool>(method, args, fallback);
}

int32_t JavaClass::CallStaticInt(std::string_view method, std::vector<Value> args, int32_t fallback) const {
    return Typed<int32_t>(method, args, fallback);
}

int64_t JavaClass::CallStaticLong(std::string_view method, std::vector<Value> args, int64_t fallback) const {
    return Typed<int64_t>(method, args, fallback);
}

float JavaClass::CallStaticFloat(std::string_view method, std::vector<Value> args, float fallback) const {
    return Typed<float>(method, args, fallback);
}

std::string JavaClass::CallStaticString(std::string_view method, std::vector<Value> args,
                                        std::string fallback) const {
    return Typed<std::string>(method, args, std::move(fallback));
}

Value JavaClass::GetStaticField(std::string_view field) const {
    std::shared_ptr<NativeClass> target = handle_ ? detail::FindNativeClass(name_) : nullptr;
    if (!target) {
        Log::Error("interop: cannot read " + name_ + "." + std::string(field) + ": the class is not loaded");
        return {};
    }
    return target->GetStaticField(field);
}

}  // namespace platform::interop
