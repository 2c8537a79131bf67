/*
 * Converts between records and JSON trees by handing a visitor to the record's Fields(), which
 * calls it once per listed member. ToTree and Writer call each other to go down into nested
 * records and vectors, as FromTree and Reader do on the way back. The type of each field picks its
 * conversion at compile time. A failed read returns false through every level, and each level adds
 * its own step to the shared Failure.
 */
#pragma once
// The field-by-field conversions behind Json::Write and Json::Read. Include Json.h, not this.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::json_fields {

// A visitor that accepts every field; used only to recognise records.
struct Probe {
    // The body is empty because the call is only checked by the compiler, never run.
    template <class T>
    void operator()(const char*, T&) {}
};

// std::string and std::vector are classes too, but have no Fields(), so they do not match.
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Probe& p) {
    t.Fields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The types must match exactly. That keeps bool out, and sends other widths such as short to the
// static_assert.
template <class T>
concept Integer = std::is_same_v<T, int> || std::is_same_v<T, int64_t>;

template <class T>
concept Floating = std::is_same_v<T, float> || std::is_same_v<T, double>;

// Where a read went wrong. The path is built while unwinding, innermost name first.
struct Failure {
    std::string path;
    std::string detail;

    // Suppose "count" fails in the third element of "items". The path grows from "count" to
    // "[2].count" to "items[2].count": a dot goes before a name, but not before an index.
    void Prepend(const std::string& step) {
        const bool joinWithDot = !path.empty() && path.front() != '[';
        path = step + (joinWithDot ? "." : "") + path;
    }
    std::string Message() const { return "member \"" + path + "\" does not fit the record: " + detail; }
};

// ---- writing ----

template <class T>
nlohmann::ordered_json ToTree(const T& value);

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& out) : out_(out) {}
    template <class T>
    void operator()(const char* name, const T& value) {
        // ordered_json keeps members in the order they are first assigned, which is how the text
        // follows Fields().
        out_[name] = ToTree(value);
    }

private:
    nlohmann::ordered_json& out_;
};

// A float written through double would print as 0.10000000149011612; going through its
// own shortest decimal form keeps it as 0.1.
inline double ShortestDouble(float value) {
    // NaN and infinity have no decimal form to go through; nlohmann-json writes them as null.
    if (!std::isfinite(value)) return value;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return value;
    double widened = value;
    // For 0.1f the text is "0.1", which is then parsed as the double nearest to 0.1. Should
    // parsing fail, widened still holds the plain conversion.
    std::from_chars(text, end, widened);
    return widened;
}

template <class T>
nlohmann::ordered_json ToTree(const T& value) {
    if constexpr (Record<T>) {
        // Starting from an explicit object makes a record without fields come out as {} instead of
        // null. The array below does the same for an empty vector.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        Writer writer(out);
        // Fields() is written non-const so one member serves reading and writing; the
        // writer only reads through the references it is handed.
        const_cast<T&>(value).Fields(writer);
        return out;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& element : value) out.push_back(ToTree(element));
        return out;
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(value);
    } else if constexpr (std::is_same_v<T, bool> || Integer<T> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return value;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "unsupported JSON field type");
    }
}

// ---- reading ----

inline std::string Found(const nlohmann::json& j) {
    return std::string(", found ") + j.type_name();
}

template <Integer I>
bool IntegerFromTree(const nlohmann::json& j, I& out, Failure& failure) {
    constexpr double low = static_cast<double>(std::numeric_limits<I>::min());  // -2^31 or -2^63, exact
    // This test must come first: is_number_integer is also true for unsigned values, and reading
    // one above 2^63-1 as int64_t would turn it negative. For an int field, 3000000000 exceeds
    // 2147483647 and ends at the range message below.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max()) {
            out = static_cast<I>(v);
            return true;
        }
    } else if (j.is_number_float()) {
        const double v = j.get<double>();
        // 1.5 truncates to 1 and is refused, while 1.0 equals its truncation and goes on to the
        // range check.
        if (std::trunc(v) != v) {
            failure.detail = "expected a whole number, found " + j.dump();
            return false;
        }
        // The upper bound is -low, exactly 2^31 or 2^63, and is excluded. The largest int64_t has
        // no exact double and would round up to 2^63, letting through a value whose cast is
        // undefined.
        if (v >= low && v < -low) {
            out = static_cast<I>(v);
            return true;
        }
    } else {
        failure.detail = "expected an integer" + Found(j);
        return false;
    }
    // Reached from all three number branches when the value does not fit I.
    failure.detail = "integer " + j.dump() + " is out of range";
    return false;
}

template <class T>
bool FromTree(const nlohmann::json& j, T& out, Failure& failure);

// Fields() cannot be stopped halfway, so after the first failure ok_ turns the remaining calls
// into no-ops. That keeps the first error in failure_ from being overwritten.
class Reader {
public:
    Reader(const nlohmann::json& object, Failure& failure) : object_(object), failure_(failure) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (!ok_) return;
        auto member = object_.find(name);
        if (member == object_.end() || member->is_null()) return;
        if (!FromTree(*member, field, failure_)) {
            failure_.Prepend(name);
            ok_ = false;
        }
    }
    bool Ok() const { return ok_; }

private:
    const nlohmann::json& object_;
    Failure& failure_;
    bool ok_ = true;
};

template <class T>
bool FromTree(const nlohmann::json& j, T& out, Failure& failure) {
    if constexpr (Record<T>) {
        if (!j.is_object()) {
            failure.detail = "expected an object" + Found(j);
            return false;
        }
        Reader reader(j, failure);
        // Fields read before a failure have already been changed in out, which is why
        // Json::ReadTree passes in a copy.
        out.Fields(reader);
        return reader.Ok();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            failure.detail = "expected an array" + Found(j);
            return false;
        }
        // Filled separately and moved in at the end, so the array replaces the field's earlier
        // contents instead of adding to them, and a bad element leaves the field alone.
        T elements;
        elements.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Each element starts from its type's own defaults. A null element is not skipped as a
            // null member is: it reaches FromTree and fails, for example with "expected a number,
            // found null".
            typename T::value_type element{};
            if (!FromTree(j[i], element, failure)) {
                failure.Prepend("[" + std::to_string(i) + "]");
                return false;
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            failure.detail = "expected true or false" + Found(j);
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (Integer<T>) {
        return IntegerFromTree(j, out, failure);
    } else if constexpr (Floating<T>) {
        // Whole numbers pass as well, so 3 is read as 3.0.
        if (!j.is_number()) {
            failure.detail = "expected a number" + Found(j);
            return false;
        }
        const double v = j.get<double>();
        // Compared as doubles before narrowing, because casting a value beyond float's range is
        // undefined: 1e39 is refused for a float field but fits a double.
        if (std::is_same_v<T, float> && std::fabs(v) > std::numeric_limits<float>::max()) {
            failure.detail = "number " + j.dump() + " is out of range";
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            failure.detail = "expected a string" + Found(j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "unsupported JSON field type");
    }
}

}  // namespace platform::json_fields
