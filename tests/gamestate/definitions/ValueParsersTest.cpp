/*
 * Pins down how the text values of the definitions are turned into numbers, lists, pairs, colours
 * and dates, and which texts are refused. Most tests run a table of inputs in which an empty
 * optional means that the parser must throw. The later tests build on the rules of the earlier
 * ones: lists apply the number rules to each token, and the settings readers apply both to a
 * stored text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "gamestate/definitions/ConfigDefinitions.h"
#include "gamestate/definitions/Definitions.h"
#include "gamestate/definitions/ValueParsers.h"

using Definition::Color;
using Definition::MaterialPair;
using Definition::ValueFormatError;
using namespace Definition::Values;

// White space around the number is skipped, but none is allowed inside it. Leading zeros do not
// change the base, so "007" is 7, and one step past either end of the int range is an error, not a
// wrapped value.
TEST(DefinitionValues, Integers) {
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", 42},          {" -7 ", -7},           {"+5", 5},           {"\t12\n", 12},
        {"007", 7},          {"-2147483648", -2147483647 - 1}, {"2147483647", 2147483647},
        {"", std::nullopt},  {" ", std::nullopt},    {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"1.0", std::nullopt}, {"5a", std::nullopt}, {"+-5", std::nullopt}, {"-", std::nullopt},
        {"0x10", std::nullopt}, {"1 2", std::nullopt}, {"1,000", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.value) {
            EXPECT_EQ(ParseInt(c.text), *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_THROW(ParseInt(c.text), ValueFormatError) << "'" << c.text << "'";
        }
    }
    // Only the truly empty text stands for 0; a single space is still an error.
    EXPECT_EQ(ParseIntOrEmpty(""), 0);
    EXPECT_EQ(ParseIntOrEmpty("12"), 12);
    EXPECT_THROW(ParseIntOrEmpty(" "), ValueFormatError);
}

// Commas before the decimal point are dropped wherever they stand after a digit, so "0,2" is 2 and
// not 0.2, while a leading comma or one after the point is an error. A value too small for a float
// becomes 0 ("1e-50"), but one too large throws ("1e39").
TEST(DefinitionValues, RealsUseTheInvariantFormWithGroupSeparators) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.25", 0.25f},   {"1e3", 1000.0f},  {"-1.5E-2", -0.015f}, {" 3 ", 3.0f},      {".5", 0.5f},
        {"5.", 5.0f},      {"+2", 2.0f},      {"0,2", 2.0f},        {"1,000.5", 1000.5f}, {"1e-50", 0.0f},
        {"", std::nullopt}, {",5", std::nullopt}, {"1.2,3", std::nullopt}, {"abc", std::nullopt},
        {"1e", std::nullopt}, {"NaN", std::nullopt}, {"1e39", std::nullopt}, {"1.2.3", std::nullopt},
        {".", std::nullopt}, {"0x1p3", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.value) {
            EXPECT_FLOAT_EQ(ParseReal(c.text), *c.value) << "'" << c.text << "'";
        } else {
            EXPECT_THROW(ParseReal(c.text), ValueFormatError) << "'" << c.text << "'";
        }
    }
}

// A value exactly halfway goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, 1500.5 gives 1500.
// A result outside the int range, such as 3e10, throws.
TEST(DefinitionValues, RoundedRealsRoundHalvesToEven) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"99.5", 100}, {"100.5", 100}, {"1500.5", 1500}, {"1501.5", 1502}, {"2.5", 2},
                 {"3.5", 4},    {"-2.5", -2},   {"2.4999", 2},    {"7", 7}};
    for (const auto& c : cases) EXPECT_EQ(ParseRoundedReal(c.text), c.value) << c.text;
    EXPECT_THROW(ParseRoundedReal("3e10"), ValueFormatError);
}

// The text is compared as it stands, without trimming or number parsing, so " 1" and "01" are
// false. Other text is no error here, unlike with the number parsers.
TEST(DefinitionValues, FlagIsTrueOnlyForOne) {
    EXPECT_TRUE(ParseFlag("1"));
    for (const char* text : {"true", "yes", " 1", "1 ", "", "0", "01", "True"}) EXPECT_FALSE(ParseFlag(text)) << text;
}

// An empty first token makes the whole list empty and the rest is not read, so even ";x;;" is
// accepted. Once the first token has content, every token must parse: "5;" fails on its empty last
// token. A space counts as content, so " ;5" throws.
TEST(DefinitionValues, IntegerListsFollowTheFirstTokenRule) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> values;
    } cases[] = {
        {"", std::vector<int>{}},     {";", std::vector<int>{}},      {";5", std::vector<int>{}},
        {";x;;", std::vector<int>{}}, {" 5 ; 6 ", std::vector<int>{5, 6}}, {"1;-2;3", std::vector<int>{1, -2, 3}},
        {"5;", std::nullopt},         {"5;;6", std::nullopt},         {" ;5", std::nullopt},
        {"5;x", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.values) {
            EXPECT_EQ(ParseIntList(c.text), *c.values) << "'" << c.text << "'";
            // The entry point on Definitions must give the same list as the parser it is compared
            // with.
            EXPECT_EQ(Definition::Definitions::ParseIntegersFromString(c.text), *c.values);
        } else {
            EXPECT_THROW(ParseIntList(c.text), ValueFormatError) << "'" << c.text << "'";
        }
    }
    EXPECT_EQ(ParseRealList("0.5;2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_TRUE(ParseRealList(";1").empty());
    EXPECT_THROW(ParseRealList("1;"), ValueFormatError);
}

// The first-token rule holds here too, but later empty tokens are kept as empty strings and spaces
// are not trimmed, since any text is a valid token.
TEST(DefinitionValues, TextListsKeepEmptyTokensAfterTheFirst) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ParseTextList("a;;b"), (V{"a", "", "b"}));
    EXPECT_EQ(ParseTextList("a;"), (V{"a", ""}));
    EXPECT_EQ(ParseTextList(" a "), (V{" a "}));
    EXPECT_EQ(ParseTextList(""), V{});
    EXPECT_EQ(ParseTextList(";x"), V{});
}

TEST(DefinitionValues, PairLists) {
    using P = std::vector<MaterialPair>;
    // The ids decide the length. Surplus amounts are ignored, a single id with no amounts gets 0,
    // and two or more ids need an amount each. With no ids the amounts are not read at all.
    // amountAtFault tells which of the two texts the error must blame.
    struct Case {
        const char* ids;
        const char* amounts;
        std::optional<P> pairs;
        bool amountAtFault = false;
    } cases[] = {
        {"3;5", "10;20;30", P{{3, 10}, {5, 20}}},
        {"3", "", P{{3, 0}}},
        {"", "junk;;", P{}},
        {" 3 ", " 4 ", P{{3, 4}}},
        {"3;5", "", std::nullopt, true},
        {"3;5", "1", std::nullopt, true},
        {"3", "x", std::nullopt, true},
        {"3;", "1;2", std::nullopt, false},
        {";3", "1;2", std::nullopt, false},
        {"3;;5", "1;2;3", std::nullopt, false},
        {"3;5", "1;", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ids '") + c.ids + "' amounts '" + c.amounts + "'");
        if (c.pairs) {
            EXPECT_EQ(ParsePairList(c.ids, c.amounts), *c.pairs);
        } else {
            // Written with try and catch because EXPECT_THROW would not give access to the
            // exception's InAmounts flag.
            try {
                ParsePairList(c.ids, c.amounts);
                ADD_FAILURE() << "no error";
            } catch (const PairFormatError& e) {
                EXPECT_EQ(e.InAmounts, c.amountAtFault);
            }
        }
    }
}

// Only the first token of each text is used, so the "x" and "y" in "7;x" and "2;y" do no harm.
// Empty ids give the pair (0, 0) whatever the amounts hold, whereas an empty first token as in
// ";7" is an error.
TEST(DefinitionValues, SinglePairs) {
    EXPECT_EQ(ParsePair("", "junk"), MaterialPair(0, 0));
    EXPECT_EQ(ParsePair("7;8", "2"), MaterialPair(7, 2));
    EXPECT_EQ(ParsePair("7", ""), MaterialPair(7, 0));
    EXPECT_EQ(ParsePair("7;x", "2;y"), MaterialPair(7, 2));
    EXPECT_THROW(ParsePair("x", "1"), PairFormatError);
    EXPECT_THROW(ParsePair(";7", "1"), PairFormatError);
    EXPECT_THROW(ParsePair("7", "1.5"), PairFormatError);
    EXPECT_EQ(Definition::Definitions::ParseMaterialRewardPair("7;8", "2"), MaterialPair(7, 2));
    EXPECT_EQ(MaterialPair(5000, -2).ToString(), "(Id=5000,Amount=-2)");
}

// Text shorter than six characters falls back to magenta without its digits being read; longer
// text with a bad digit throws. Each pair of hex digits is divided by 255, so 33 is 51 / 255 =
// 0.2. Alpha is read only when there are eight digits and is otherwise 1.
TEST(DefinitionValues, Colours) {
    const Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    struct Case {
        const char* text;
        std::optional<Color> color;
    } cases[] = {
        {"#FF000080", Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
        {"00ff00", Color{0.0f, 1.0f, 0.0f, 1.0f}},
        {"#3366CC", Color{0.2f, 0.4f, 0.8f, 1.0f}},
        {"1122337", Color{17.0f / 255, 34.0f / 255, 51.0f / 255, 1.0f}},  // seven digits: no alpha
        {"abc", magenta},
        {"", magenta},
        {"#####", magenta},
        {"GG", magenta},  // too short to be looked at
        {"##abcd", std::nullopt},
        {"GG0000", std::nullopt},
        {"#12 456", std::nullopt},
        {"######12", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.color) {
            Color got = ParseColor(c.text);
            EXPECT_FLOAT_EQ(got.r, c.color->r) << c.text;
            EXPECT_FLOAT_EQ(got.g, c.color->g) << c.text;
            EXPECT_FLOAT_EQ(got.b, c.color->b) << c.text;
            EXPECT_FLOAT_EQ(got.a, c.color->a) << c.text;
        } else {
            EXPECT_THROW(ParseColor(c.text), ValueFormatError) << c.text;
        }
    }
}

TEST(DefinitionValues, DatesHaveExactlyOneForm) {
    // FromParts returns a value that may be absent; it is dereferenced directly, so the helper may
    // be given real calendar dates only.
    auto at = [](int y, int m, int d, int h, int mi, int s) {
        return *DateTime::FromParts(y, m, d, h, mi, s, 0, DateTimeKind::Unspecified);
    };
    EXPECT_EQ(ParseDate("2021-03-04 05:06:07"), at(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(ParseDate("2020-02-29 23:59:59"), at(2020, 2, 29, 23, 59, 59));
    EXPECT_EQ(ParseDate("1970-01-01 00:00:00").Ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(ParseDate("1970-01-01 00:00:00").Kind, DateTimeKind::Unspecified) << "no time zone";
    // The whole range of the game's date type, far beyond what the system clock holds; nothing is clamped.
    EXPECT_EQ(ParseDate("0001-01-01 00:00:00"), EarliestDate());
    EXPECT_EQ(ParseDate("0001-01-01 00:00:01").Ticks, DateTime::TicksPerSecond);
    EXPECT_EQ(ParseDate("1500-06-01 00:00:00"), at(1500, 6, 1, 0, 0, 0));
    EXPECT_LT(ParseDate("1500-06-01 00:00:00"), ParseDate("1500-06-01 00:00:01"));
    EXPECT_EQ(ParseDate("9999-12-31 23:59:59"), at(9999, 12, 31, 23, 59, 59));
    EXPECT_LT(ParseDate("3000-01-01 00:00:00"), ParseDate("9999-12-31 23:59:59"));
    // Each entry breaks one part of the form or of the calendar: 2021 has no 29 February, hour 24
    // and second 60 are out of range, the month needs two digits, and outer spaces are not
    // trimmed.
    for (const char* bad : {"2021-13-01 00:00:00", "2021-02-29 00:00:00", "2021-1-01 00:00:00", "",
                            "2021-01-01T00:00:00", "2021-01-01 24:00:00", "2021-01-01 00:60:00", "2021-01-01 00:00:60",
                            " 2021-01-01 00:00:00", "2021-01-01 00:00:00 ", "0000-01-01 00:00:00", "2021-01-00 00:00:00",
                            "2021/01/01 00:00:00"})
        EXPECT_THROW(ParseDate(bad), ValueFormatError) << bad;
}

// A single number that cannot be read gives -1 instead of an exception, and so does an empty
// setting. List readers do throw on a bad token, as the last check shows.
TEST(DefinitionValues, SettingsReaders) {
    Definition::ConfigDefinition bad("k", "abc");
    Definition::ConfigDefinition padded("k", " 42 ");
    EXPECT_EQ(bad.GetIntValue(), -1);
    EXPECT_EQ(padded.GetIntValue(), 42);
    EXPECT_EQ(Definition::ConfigDefinition("k", "").GetIntValue(), -1);

    Definition::ConfigDefinition list("k", "20;30;40");
    const auto& first = list.GetIntListValues();
    EXPECT_EQ(first, (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(&list.GetIntListValues(), &first);  // parsed once and kept
    // The comma is a group separator here as well, so "1,5" is read as 15.
    Definition::ConfigDefinition reals("k", "0.5;1,5");
    EXPECT_EQ(reals.GetFloatListValues(), (std::vector<float>{0.5f, 15.0f}));
    EXPECT_EQ(&reals.GetFloatListValues(), &reals.GetFloatListValues());
    EXPECT_THROW(Definition::ConfigDefinition("k", "1;").GetIntListValues(), ValueFormatError);
}
