/*
 * Checks the mapping between C++ records and JSON text. A record lists its members once in Fields,
 * and the same listing serves both Write and Read, so names and order are stated in one place.
 * Reading either fills the record or reports an error with the path of the bad member and leaves
 * the record untouched. The last tests work on parsed trees directly, without a record or with one
 * filled from part of a tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace platform {
namespace {

struct AdConfig {
    std::string ad_id;
    std::string ad_type;
    std::string ad_source;
    // A template so that different visitors can walk the members. The order of the calls is the
    // order in the written text.
    template <class V>
    void Fields(V& v) {
        v("ad_id", ad_id);
        v("ad_type", ad_type);
        v("ad_source", ad_source);
    }
};

struct Entry {
    int id = 0;
    float amount = 0;
    std::string date;
    // Memberwise comparison lets the tests compare whole records, including the vectors of entries
    // inside Response.
    bool operator==(const Entry&) const = default;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("amount", amount);
        v("date", date);
    }
};

struct Limits {
    int64_t big = 0;
    double ratio = 0;
    bool operator==(const Limits&) const = default;
    template <class V>
    void Fields(V& v) {
        v("big", big);
        v("ratio", ratio);
    }
};

// Every supported kind of field, with defaults that differ from the zero value.
struct Response {
    // Starts at -1 so that a member left out of the text can be told from one that was read as 0.
    int code = -1;
    std::string msg = "none";
    bool refresh = true;
    std::vector<Entry> data;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> tags;
    Limits limits;
    bool operator==(const Response&) const = default;
    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("msg", msg);
        v("refresh", refresh);
        v("data", data);
        v("grid", grid);
        v("tags", tags);
        v("limits", limits);
    }
};

// Gathers values that are easy to lose on a round trip: non-ASCII text, quotes that need escaping,
// empty strings, an empty inner vector, and 1 << 40, which does not fit in 32 bits.
Response Filled() {
    Response r;
    r.code = 7;
    r.msg = "提现成功 \"ok\"";
    r.refresh = false;
    r.data = {{1, 0.3f, "2024-01-02 10:00"}, {2, 12.5f, ""}};
    r.grid = {{1, 2}, {}, {3}};
    r.tags = {"a", ""};
    r.limits = {int64_t{1} << 40, 0.125};
    return r;
}

TEST(Json, WriteListsFieldsInDeclarationOrder) {
    // Alphabetical order would put ad_source before ad_type.
    AdConfig ad{"1001", "reward_video", "otherAD"};
    EXPECT_EQ(Json::Write(ad), R"({"ad_id":"1001","ad_type":"reward_video","ad_source":"otherAD"})");
}

TEST(Json, FloatsAreWrittenInTheirShortForm) {
    Entry e{3, 0.1f, "d"};
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to pick the
    // shortest text for a float.
    EXPECT_EQ(Json::Write(e), R"({"id":3,"amount":0.1,"date":"d"})");
}

TEST(Json, NestedRecordsAndVectorsRoundTrip) {
    const Response original = Filled();
    Response copy;
    JsonResult result = Json::Read(Json::Write(original), copy);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(copy, original);
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Response r;
    // Set by hand so that the test shows a missing member keeps whatever the record held before
    // the read, not just its initial value.
    r.limits.ratio = 2.5;
    JsonResult result =
        Json::Read(R"({"code":4,"msg":null,"limits":{"big":9},"extra":{"deep":[1,2]},"tags2":"x"})", r);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.msg, "none");  // null counts as missing
    EXPECT_TRUE(r.refresh);    // absent
    EXPECT_EQ(r.limits.big, 9);
    EXPECT_EQ(r.limits.ratio, 2.5);  // absent inside a nested record
}

TEST(Json, NumbersFitFieldsByValue) {
    struct Case {
        const char* text;
        bool fits;
    };
    // What counts is the value, not how it is spelled: 1.0 fits an int but 1.5 does not, and
    // 2147483648 is one more than an int can hold. The 64-bit field takes 3000000000, and 1e300 is
    // beyond a float. Strings, booleans and numbers do not convert into each other, and a null
    // inside a vector is refused although a null member counts as missing.
    const Case cases[] = {
        {R"({"code":1.0})", true},
        {R"({"code":1.5})", false},
        {R"({"code":-2147483648})", true},
        {R"({"code":2147483648})", false},
        {R"({"code":"5"})", false},
        {R"({"code":true})", false},
        {R"({"limits":{"big":3000000000}})", true},
        {R"({"limits":{"big":18446744073709551615})", false},
        {R"({"limits":{"big":9.3e18})", false},
        {R"({"limits":{"ratio":3}})", true},
        {R"({"data":[{"amount":12}]})", true},
        {R"({"data":[{"amount":1e300}]})", false},
        {R"({"msg":5})", false},
        {R"({"refresh":1})", false},
        {R"({"data":{}})", false},
        {R"({"grid":[[1],[2,"x"]]})", false},
        {R"({"limits":[]})", false},
        {R"({"data":[null]})", false},
    };
    for (const Case& c : cases) {
        Response r;
        EXPECT_EQ(Json::Read(c.text, r).ok, c.fits) << c.text;
    }
    Response r;
    ASSERT_TRUE(Json::Read(R"({"code":3.0,"data":[{"amount":12}]})", r).ok);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.data.at(0).amount, 12.0f);
}

TEST(Json, AFailedReadLeavesTheRecordAsItWas) {
    const char* texts[] = {
        "",
        "not json",
        "{\"code\":",
        "[1,2]",
        "42",
        "\"text\"",
        "null",
        // valid members come before the bad one: they must not leak into the record
        R"({"code":5,"msg":"new","data":[{"id":1},{"id":2,"amount":"x"}]})",
    };
    for (const char* text : texts) {
        // Starts from a filled record, so both a partial overwrite and a reset to defaults would
        // show up in the comparison.
        Response r = Filled();
        JsonResult result = Json::Read(text, r);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        EXPECT_EQ(r, Filled()) << text;
    }
}

TEST(Json, ErrorsSayWhatWentWrongAndWhere) {
    Response r;
    EXPECT_NE(Json::Read("{oops", r).error.find("not JSON"), std::string::npos);
    EXPECT_NE(Json::Read("[1]", r).error.find("not an object"), std::string::npos);
    // Indexes in the path count from zero, so data[1] is the second entry. The first one is valid
    // and must not be blamed.
    const std::string error = Json::Read(R"({"data":[{"id":1},{"amount":"x"}]})", r).error;
    EXPECT_NE(error.find("\"data[1].amount\" does not fit the record"), std::string::npos) << error;
    const std::string nested = Json::Read(R"({"grid":[[1],[2,"x"]]})", r).error;
    EXPECT_NE(nested.find("\"grid[1][1]\""), std::string::npos) << nested;
}

TEST(Json, GenericTreesParseAndDumpWithoutThrowing) {
    std::optional<nlohmann::json> tree = Json::Parse(R"({"action":"toast","jsonData":{"msg":"hi"}})");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(Json::Dump((*tree)["jsonData"]), R"({"msg":"hi"})");
    // Text that cannot be parsed gives an empty optional, not an exception.
    EXPECT_FALSE(Json::Parse("{\"action\":").has_value());
    EXPECT_FALSE(Json::Parse("").has_value());

    // Invalid UTF-8 in a field must not throw out of Write.
    AdConfig ad{"\xff\xfe", "", ""};
    // By default nlohmann::json throws when it dumps invalid UTF-8. Finding ad_type, the member
    // after the bad one, shows that writing carried on past it.
    EXPECT_NE(Json::Write(ad).find("ad_type"), std::string::npos);
}

TEST(Json, ReadsAMemberOfAnAlreadyParsedTree) {
    std::optional<nlohmann::json> tree = Json::Parse(R"({"jsonData":{"code":0,"msg":"ok"}})");
    ASSERT_TRUE(tree.has_value());
    Response r;
    // Reads from the nested node directly, with no detour through text. Code 0 differs from the
    // default of -1, so the check proves that it was read.
    ASSERT_TRUE(Json::ReadTree((*tree)["jsonData"], r).ok);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.msg, "ok");
}

}  // namespace
}  // namespace platform
