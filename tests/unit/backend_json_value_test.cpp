#include "core/display_text.h"
#include "core/json_value.h"

#include <gtest/gtest.h>

using tallyra::displayText;
using tallyra::JsonParseError;
using tallyra::JsonValue;

namespace {

JsonValue parse(const char *text)
{
    return JsonValue::parse(std::string_view(text));
}

} // namespace

TEST(BackendJsonValue, ObjectsKeepTheServersKeyOrderAtEveryLevel)
{
    // Year, college and department lists are shown in the order the server sends them, which is not sorted.
    const JsonValue ycd = parse(R"({"2022":{"Zeta College":{"MECH":"226110733","CSE":"226110501"},"Alpha College":{}},
                                    "2019":{"Beta":{"ECE":"196110401"}},"2021":{}})");
    EXPECT_EQ(ycd.keys(), (QStringList{"2022", "2019", "2021"}));
    EXPECT_EQ(ycd["2022"].keys(), (QStringList{"Zeta College", "Alpha College"}));
    EXPECT_EQ(ycd["2022"]["Zeta College"].keys(), (QStringList{"MECH", "CSE"}));
    EXPECT_EQ(ycd["2022"]["Zeta College"]["CSE"].toString(), "226110501");
    EXPECT_EQ(
        ycd.toJson(),
        R"({"2022":{"Zeta College":{"MECH":"226110733","CSE":"226110501"},"Alpha College":{}},"2019":{"Beta":{"ECE":"196110401"}},"2021":{}})");
    // Iterating an object gives its members in order, with their keys.
    QStringList seen;
    for (auto it = ycd.begin(); it != ycd.end(); ++it)
        seen << QString::fromUtf8(it.key().data(), qsizetype(it.key().size()));
    EXPECT_EQ(seen, (QStringList{"2022", "2019", "2021"}));
}

TEST(BackendJsonValue, ReadsEveryKindOfValue)
{
    const JsonValue v = parse(R"({"i":-42,"big":9007199254740993,"huge":18446744073709551615,"d":87.5,"e":1e2,
        "s":"Ramesh \"Ram\" K\u00e9\n","t":true,"f":false,"n":null,"a":[1,"two",[3]],"o":{},"empty":""})");
    EXPECT_TRUE(v["i"].isInteger());
    EXPECT_EQ(v["i"].toInteger(), -42);
    EXPECT_EQ(v["big"].toInteger(), 9007199254740993LL); // beyond a double's exact range
    EXPECT_TRUE(v["huge"].isDouble());
    EXPECT_TRUE(v["d"].isDouble());
    EXPECT_EQ(v["d"].toDouble(), 87.5);
    EXPECT_EQ(v["e"].toInteger(), 100) << "a whole double reads as an integer";
    EXPECT_EQ(v["d"].toInteger(-1), -1) << "a fraction does not";
    EXPECT_EQ(v["s"].toString(), QStringLiteral("Ramesh \"Ram\" Ké\n"));
    EXPECT_TRUE(v["t"].toBool());
    EXPECT_FALSE(v["f"].toBool(true));
    EXPECT_TRUE(v["n"].isNull());
    EXPECT_TRUE(v.contains("n"));
    EXPECT_FALSE(v.contains("missing"));
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_EQ(v["a"].size(), 3);
    EXPECT_EQ(v["a"][1].toString(), "two");
    EXPECT_EQ(v["a"][2][0].toInteger(), 3);
    EXPECT_TRUE(v["a"][3].isNull()) << "out of range";
    EXPECT_TRUE(v["a"][-1].isNull());
    EXPECT_TRUE(v["o"].isObject());
    EXPECT_TRUE(v["o"].isEmpty());
    EXPECT_TRUE(v["empty"].isString());
    EXPECT_TRUE(v["i"]["x"].isNull()) << "member of a scalar";
    EXPECT_EQ(v["s"].toInteger(7), 7) << "no guessing numbers out of texts";
    EXPECT_EQ(v[QStringLiteral("d")].toDouble(), 87.5);
}

TEST(BackendJsonValue, KeysWithEscapesAndRepeatedRowShapes)
{
    const JsonValue rows = parse(R"([{"Htno":"1","Name":"A"},{"Htno":"2","Name":"B"},{"Name":"C","Htno":"3"},
                                     {"Ht\u006eo":"4","x\"y":1}])");
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i]["Htno"].toString(), QString::number(i + 1)) << i;
    EXPECT_EQ(rows[2].keys(), (QStringList{"Name", "Htno"}));
    EXPECT_EQ(rows[3].keyAt(1), "x\"y");
    EXPECT_EQ(rows[3].toJson(), R"({"Htno":"4","x\"y":1})");
}

TEST(BackendJsonValue, ScalarsEmptyAndBlankReplies)
{
    EXPECT_TRUE(parse("").isNull()) << "an empty reply (a procedure returning nothing) is null";
    EXPECT_TRUE(parse(" \n ").isNull());
    EXPECT_TRUE(parse("null").isNull());
    EXPECT_TRUE(parse("true").toBool());
    EXPECT_EQ(parse("  7 ").toInteger(), 7);
    EXPECT_EQ(parse("\"Hello\"").toString(), "Hello");
    EXPECT_EQ(parse("[]").size(), 0);
}

TEST(BackendJsonValue, MalformedTextIsAnErrorNeverACrash)
{
    for (const char *text : {"{", "[1,]", R"({"a":})", "tru", "{} x", "[1] [2]", R"("abc)", "{\"a\" 1}", "nul", "01",
                             "[1e]", "{\"a\":1,}", "\"\xff\"", "]"}) {
        EXPECT_THROW(parse(text), JsonParseError) << text;
    }
    // Deep nesting is refused, not recursed into without end.
    EXPECT_THROW(JsonValue::parse(std::string(100000, '[') + std::string(100000, ']')), JsonParseError);
}

TEST(BackendJsonValue, ValuesOutliveTheirParentsAndCopiesShareTheReply)
{
    JsonValue name;
    {
        const JsonValue record = parse(R"({"students":[{"Name":"Asha Reddy"}]})");
        name = record["students"][0]["Name"];
    }
    EXPECT_EQ(name.toString(), "Asha Reddy");
    const JsonValue copy = name;
    EXPECT_EQ(copy.stringView().data(), name.stringView().data());
}

TEST(BackendJsonValue, EqualityIsDeepAndOrderSensitiveForMembers)
{
    EXPECT_EQ(parse(R"({"a":[1,2.0,{"b":null}]})"), parse(R"( { "a" : [ 1 , 2 , { "b" : null } ] } )"));
    EXPECT_NE(parse(R"({"a":1,"b":2})"), parse(R"({"b":2,"a":1})"));
    EXPECT_NE(parse(R"([1,2])"), parse(R"([1,2,3])"));
    EXPECT_NE(parse(R"("1")"), parse("1"));
}

TEST(BackendJsonValue, ConvertsToAndFromNlohmannAndQVariant)
{
    nlohmann::ordered_json json;
    json["z"] = 1;
    json["a"] = {1.5, "x", nullptr};
    const JsonValue value = JsonValue::fromNlohmann(json);
    EXPECT_EQ(value.keys(), (QStringList{"z", "a"}));
    EXPECT_EQ(value.toNlohmann(), json);
    const QVariantMap map = value.toVariant().toMap();
    EXPECT_EQ(map.value("z").toLongLong(), 1);
    EXPECT_EQ(map.value("a").toList().value(1).toString(), "x");
}

TEST(BackendJsonValue, DisplayTextOfEveryKind)
{
    const struct {
        const char *json;
        const char *text;
    } cases[] = {
        {R"("Passed")", "Passed"},
        {"8", "8"},
        {"-3", "-3"},
        {"87.5", "87.5"},
        {"100.0", "100.0"},
        {"100", "100"},
        {"0.1", "0.1"},
        {"7.123456789", "7.123456789"},
        {"1e2", "100.0"},
        {"true", "true"},
        {"[1,\"a\"]", "[1,\"a\"]"},
        {"{\"k\":2.50}", "{\"k\":2.5}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(displayText(parse(c.json)), QString::fromUtf8(c.text)) << c.json;
    EXPECT_EQ(displayText(parse("null"), QStringLiteral("-")), "-");
    EXPECT_EQ(displayText(parse("{}")["absent"], QStringLiteral("N/A")), "N/A");
}
