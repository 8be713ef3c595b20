#include "platform/json/Json.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace pj = platform::json;
using pj::Json;
using pj::OrderedJson;

namespace demo {

struct Profile {
    std::string win;
};

void readJson(const Json& in, Profile& out)
{
    pj::readField(in, "win", out.win);
}

struct Reply {
    std::string status = "unset";
    int count = -1;
    std::int64_t big = -1;
    std::uint8_t small = 7;
    float rate = 1500.0f;
    bool saved = true;
    std::vector<int> numbers = {9};
    std::optional<Profile> profile;
};

void readJson(const Json& in, Reply& out)
{
    pj::readField(in, "status", out.status);
    pj::readField(in, "count", out.count);
    pj::readField(in, "big", out.big);
    pj::readField(in, "small", out.small);
    pj::readField(in, "rate", out.rate);
    pj::readField(in, "saved", out.saved);
    pj::readField(in, "numbers", out.numbers);
    pj::readField(in, "profile", out.profile);
}

struct Entry {
    std::string uuid;
    std::string fileName;
};

void writeJson(OrderedJson& out, const Entry& e)
{
    pj::writeField(out, "uuid", e.uuid);
    pj::writeField(out, "fileName", e.fileName);
}

struct Log {
    std::vector<Entry> logData;
    std::optional<int> extra;
};

void writeJson(OrderedJson& out, const Log& l)
{
    pj::writeField(out, "logData", l.logData);
    pj::writeField(out, "extra", l.extra);
}

}  // namespace demo

namespace {

demo::Reply readReply(const std::string& text)
{
    demo::Reply reply;
    pj::readValue(pj::parse(text), reply);
    return reply;
}

TEST(JsonRead, PresentFieldsOfTheRightTypeAreRead)
{
    const demo::Reply r = readReply(R"({"status":"success","count":3,"big":9007199254740993,"small":200,
        "rate":1523.5,"saved":false,"numbers":[1,2],"profile":{"win":"12"},"unknown":{"x":1}})");
    EXPECT_EQ(r.status, "success");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.big, 9007199254740993);
    EXPECT_EQ(r.small, 200);
    EXPECT_FLOAT_EQ(r.rate, 1523.5f);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.numbers, (std::vector<int>{1, 2}));
    ASSERT_TRUE(r.profile.has_value());
    EXPECT_EQ(r.profile->win, "12");
}

TEST(JsonRead, MissingNullOrWrongTypeKeepsTheDefault)
{
    const demo::Reply defaults;
    const char* cases[] = {
        "{}",
        R"({"status":null,"count":null,"rate":null,"saved":null,"numbers":null,"profile":null})",
        R"({"status":1,"count":"3","big":1.5,"rate":"1.5","saved":1,"numbers":{},"profile":[]})",
        R"({"count":2147483648,"big":18446744073709551615,"small":256,"numbers":[1,"2"]})",
        R"({"count":-2147483649,"small":-1,"numbers":[1.5]})",
        R"({"count":true,"numbers":[null]})",
        R"({"rate":1e300})",
        R"({"rate":-1e300})",
    };
    for (const char* text : cases) {
        const demo::Reply r = readReply(text);
        EXPECT_EQ(r.status, defaults.status) << text;
        EXPECT_EQ(r.count, defaults.count) << text;
        EXPECT_EQ(r.big, defaults.big) << text;
        EXPECT_EQ(r.small, defaults.small) << text;
        EXPECT_EQ(r.rate, defaults.rate) << text;
        EXPECT_EQ(r.saved, defaults.saved) << text;
        EXPECT_EQ(r.numbers, defaults.numbers) << text;
        EXPECT_FALSE(r.profile.has_value()) << text;
    }
    // An integer is a fine value for a float field; a record that is not an object reads as nothing.
    EXPECT_FLOAT_EQ(readReply(R"({"rate":1499})").rate, 1499.0f);
    demo::Reply untouched;
    EXPECT_FALSE(pj::readValue(Json::array(), untouched));
    EXPECT_EQ(untouched.status, "unset");
}

TEST(JsonRead, PresenceIsTestable)
{
    const Json j = pj::parse(R"({"profile":{"win":"1"},"rate":null})");
    EXPECT_TRUE(pj::has(j, "profile"));
    EXPECT_TRUE(pj::has(j["profile"], "win"));
    EXPECT_FALSE(pj::has(j, "rate"));
    EXPECT_FALSE(pj::has(j, "missing"));
    EXPECT_FALSE(pj::has(Json("text"), "profile"));
}

TEST(JsonParse, MalformedTextIsAValueOrAFormatError)
{
    // A number beyond a double's range is as malformed as a syntax error.
    for (const char* text : {"", "{", "{\"a\":}", "<html>proxy</html>", "{\"a\":1} trailing", "{\"a\":1e999}"}) {
        EXPECT_FALSE(pj::tryParse(text).has_value()) << text;
        EXPECT_FALSE(pj::tryParseOrdered(text).has_value()) << text;
        EXPECT_THROW(pj::parse(text), pj::JsonFormatError) << text;
        EXPECT_THROW(pj::parseOrdered(text), pj::JsonFormatError) << text;
    }
    EXPECT_EQ(pj::tryParse("[1]")->size(), 1u);
}

TEST(JsonParse, DeepNestingFromOutsideDoesNotCrash)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto parsed = pj::tryParse(deep);
    EXPECT_TRUE(parsed.has_value());
}

TEST(JsonWrite, CompactAndPrettyKeepFieldOrder)
{
    EXPECT_EQ(pj::writeCompact(pj::toJson<OrderedJson>(demo::Log{})), R"({"logData":[]})");

    const demo::Log log{{{"u1", "bob_0.json"}, {"u2", "ann_1.json"}}, 5};
    EXPECT_EQ(pj::writeCompact(pj::toJson<OrderedJson>(log)),
              R"({"logData":[{"uuid":"u1","fileName":"bob_0.json"},{"uuid":"u2","fileName":"ann_1.json"}],"extra":5})");

    OrderedJson small;
    pj::writeField(small, "z", 1);
    pj::writeField(small, "a", "x");
    EXPECT_EQ(pj::writePretty(small), "{\n    \"z\": 1,\n    \"a\": \"x\"\n}");
}

TEST(JsonWrite, FloatsUseTheirShortestFormAndBadUtf8IsReplaced)
{
    OrderedJson j;
    pj::writeField(j, "rate", 1523.5f);
    pj::writeField(j, "ratio", 0.1f);
    pj::writeField(j, "whole", 1500.0f);
    EXPECT_EQ(pj::writeCompact(j), R"({"rate":1523.5,"ratio":0.1,"whole":1500.0})");

    Json name = std::string("ab\xff") + "名前";
    EXPECT_EQ(pj::writeCompact(name), "\"ab\xef\xbf\xbd名前\"");
}

}  // namespace
