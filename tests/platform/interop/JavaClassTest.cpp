/*
 * Checks how a JavaClass handle finds a native class by name and calls its methods, and what the
 * caller gets when the class, the method or the type does not fit. ProbeClass stands in for the
 * Java side: it is registered under kClass, answers each method with one fixed type and keeps the
 * arguments given to echo. Failures are counted through LogCapture, because a failed call returns
 * a default and leaves an error line as the trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/interop/JavaClass.h"
#include "platform/interop/NativeClass.h"

using platform::LogCapture;
using namespace platform::interop;

namespace {

constexpr const char* kClass = "org.example.Probe";

// A class whose methods answer with fixed values and remember their arguments.
class ProbeClass : public NativeMethodTable {
public:
    // The answer of "int" can be chosen, so two registered instances can be told apart.
    explicit ProbeClass(int32_t answer = 7) {
        Add("int", [answer](const std::vector<Value>&) { return Value(answer); });
        // 2^40 does not fit in 32 bits, so a value cut to int on its way would show.
        Add("long", [](const std::vector<Value>&) { return Value(int64_t{1} << 40); });
        Add("bool", [](const std::vector<Value>&) { return Value(true); });
        Add("float", [](const std::vector<Value>&) { return Value(0.25f); });
        Add("string", [](const std::vector<Value>&) { return Value(std::string("text")); });
        Add("void", [](const std::vector<Value>&) { return Value(); });
        Add("echo", [this](const std::vector<Value>& args) {
            // Copied, because the argument list belongs to the caller and the test reads it after
            // the call returns.
            received = args;
            return Value();
        });
    }
    Value GetStaticField(std::string_view name) override {
        return name == "answer" ? Value(int32_t{42}) : Value();
    }
    std::vector<Value> received;
};

class JavaClassTest : public ::testing::Test {
protected:
    // Registrations are shared by the whole process, so a class left behind would be found by the
    // next test.
    void TearDown() override { UnregisterAllNativeClasses(); }
};

}  // namespace

TEST_F(JavaClassTest, AbsentClassLogsAndAnswersNothing) {
    LogCapture log;
    JavaClass missing = JavaClass::Find("org.example.Missing");
    EXPECT_FALSE(missing.IsValid());
    // Find itself logs the first line; the four calls below add one each, which makes the 5
    // checked further down.
    EXPECT_EQ(log.ErrorCount(), 1);

    EXPECT_TRUE(std::holds_alternative<std::monostate>(missing.CallStatic("anything", {1, "a"})));
    EXPECT_EQ(missing.CallStaticInt("anything", {}, -3), -3);
    EXPECT_EQ(missing.CallStaticString("anything", {}, "none"), "none");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(missing.GetStaticField("field")));
    // One line per call, none of them doubled by the typed helpers.
    EXPECT_EQ(log.ErrorCount(), 5);
    // The signature in the message is built from the argument values: 1 is named int and "a" is
    // named String.
    EXPECT_TRUE(log.Contains("org.example.Missing.anything(int, String)"));

    // A default-made handle behaves the same.
    EXPECT_FALSE(JavaClass().CallStaticBool("x", {}, false));
}

TEST_F(JavaClassTest, AbsentMethodLogsOnceAndGivesTheDefault) {
    RegisterNativeClass(kClass, std::make_shared<ProbeClass>());
    JavaClass probe = JavaClass::Find(kClass);
    ASSERT_TRUE(probe.IsValid());

    LogCapture log;
    // The class is found and only the method is missing, so the untyped call and the typed helper
    // each log one line, and the helper still returns its default of 9.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(probe.CallStatic("nope")));
    EXPECT_EQ(probe.CallStaticLong("nope", {}, 9), 9);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(log.Count("no static method org.example.Probe.nope()"), 2);
}

TEST_F(JavaClassTest, TypedHelpersGiveTheDefaultOnAnyOtherType) {
    RegisterNativeClass(kClass, std::make_shared<ProbeClass>());
    JavaClass probe = JavaClass::Find(kClass);

    // One row per probe method, with a flag for each typed helper that should accept its result.
    struct Case {
        const char* method;
        bool intFits, longFits, boolFits, floatFits, stringFits;
    };
    // An int never widens to long, nor a float to anything: a Java signature would not match.
    const Case cases[] = {
        {"int", true, false, false, false, false},    {"long", false, true, false, false, false},
        {"bool", false, false, true, false, false},   {"float", false, false, false, true, false},
        {"string", false, false, false, false, true}, {"void", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Lives for one row, so the count at the end covers just that row's five helper calls.
        LogCapture log;
        // The defaults differ from the probe's answers, so a returned default cannot be mistaken
        // for a real result. The "int" row expects 7 here and the default from the other four
        // helpers.
        EXPECT_EQ(probe.CallStaticInt(c.method, {}, -1), c.intFits ? 7 : -1);
        EXPECT_EQ(probe.CallStaticLong(c.method, {}, -1), c.longFits ? int64_t{1} << 40 : -1);
        EXPECT_EQ(probe.CallStaticBool(c.method, {}, false), c.boolFits);
        EXPECT_EQ(probe.CallStaticFloat(c.method, {}, -1.0f), c.floatFits ? 0.25f : -1.0f);
        EXPECT_EQ(probe.CallStaticString(c.method, {}, "fallback"), c.stringFits ? "text" : "fallback");
        // Exactly one helper fits (none for void); each of the others logged one line.
        EXPECT_EQ(log.ErrorCount(), std::string(c.method) == "void" ? 5 : 4);
    }
}

TEST_F(JavaClassTest, ArgumentsArriveInOrderWithTheirTypes) {
    // The test keeps its own pointer to the probe, as the received arguments are read from it
    // after the call.
    auto native = std::make_shared<ProbeClass>();
    RegisterNativeClass(kClass, native);
    // The explicit int32_t and int64_t fix which type each Value holds. std::get throws on any
    // other type, so a widened or narrowed argument fails the test.
    JavaClass::Find(kClass).CallStatic("echo", {int32_t{3}, int64_t{4}, true, "five", 6.5});
    ASSERT_EQ(native->received.size(), 5u);
    EXPECT_EQ(std::get<int32_t>(native->received[0]), 3);
    EXPECT_EQ(std::get<int64_t>(native->received[1]), 4);
    EXPECT_TRUE(std::get<bool>(native->received[2]));
    EXPECT_EQ(std::get<std::string>(native->received[3]), "five");
    EXPECT_EQ(std::get<double>(native->received[4]), 6.5);
}

TEST_F(JavaClassTest, HandleFollowsTheClassRegisteredUnderItsName) {
    RegisterNativeClass(kClass, std::make_shared<ProbeClass>(1));
    JavaClass probe = JavaClass::Find(kClass);
    EXPECT_EQ(std::get<int32_t>(probe.GetStaticField("answer")), 42);
    EXPECT_EQ(probe.CallStaticInt("int", {}, 0), 1);

    // Registering the same name again replaces the class, and the old handle reaches the new one,
    // so the handle looks it up by name on each call.
    RegisterNativeClass(kClass, std::make_shared<ProbeClass>(2));
    EXPECT_EQ(probe.CallStaticInt("int", {}, 0), 2);

    UnregisterNativeClass(kClass);
    LogCapture log;
    // The handle was valid when found, yet after the class is removed it gives the default and
    // logs, as for a class that was never there.
    EXPECT_EQ(probe.CallStaticInt("int", {}, 0), 0);
    EXPECT_TRUE(log.Contains("the class is not loaded"));
}
