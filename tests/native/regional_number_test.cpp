/*
 * Checks reading numbers from text and writing them back under separators that the caller passes
 * in. Both table tests hand their parser to one helper as a function pointer, so the strict
 * regional reading and the more lenient Fldigi reading are compared in the same way. Formatting
 * and the parser without separators are checked by direct calls.
 */
#include "text/regional_number.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    char decimal;
    char thousand;
    const char* text;
    // nullopt means the text must be refused, which keeps bad input apart from a real zero. The
    // numbers here are whole or end in .5, so comparing doubles exactly is sound.
    std::optional<double> expected;
};

// Each case's text read under its separators.
template <std::size_t N>
void ExpectEach(std::optional<double> (*parse)(const std::string&, text::NumberSeparators),
                const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.text, {c.decimal, c.thousand}), c.expected)
            << "'" << c.text << "' with " << c.decimal << c.thousand;
    }
}

TEST(RegionalNumber, ParsesUnderTheRegionalSeparators) {
    // The thousands separator is refused, not skipped: "7070.000" under ',' and '.' gives nullopt
    // rather than 7070000.
    const Case cases[] = {
        {'.', ',', "7070.000", 7070.0},       {'.', ',', "14071.500", 14071.5},
        {',', '.', "7070.000", std::nullopt}, {',', '.', "7070,500", 7070.5},
        {',', ' ', "7070,5", 7070.5},         {'.', ',', "7,070.5", std::nullopt},
        {'.', ',', "", std::nullopt},         {'.', ',', "  42  ", 42.0},
        {'.', ',', "-1.5e3", -1500.0},        {'.', ',', "+3", 3.0},
        {'.', ',', "1e", std::nullopt},       {'.', ',', ".", std::nullopt},
        {'.', ',', "abc", std::nullopt},      {'.', ',', "12abc", std::nullopt},
        {'.', ',', "0x10", std::nullopt},     {'.', ',', "inf", std::nullopt},
    };
    ExpectEach(text::ParseRegionalNumber, cases);
    EXPECT_EQ(text::ParsePlainNumber("7070.250"), 7070.25);
    EXPECT_EQ(text::ParsePlainNumber("7070,250"), std::nullopt);
}

// Fldigi formats with its own locale: either separator is read under either setting.
TEST(RegionalNumber, ReadsFldigisNumberWithEitherDecimalSeparator) {
    // A lone separator is read as the decimal one even where the setting makes it the thousands
    // separator, so "7070,000" is 7070.0. Two separators in one text are refused.
    const Case cases[] = {
        {'.', ',', "14070.5", 14070.5},
        {'.', ',', "14070,5", 14070.5},
        {',', '.', "14070,5", 14070.5},
        {',', '.', "14070.5", 14070.5},
        {'.', ' ', "7070,000", 7070.0},
        {',', ' ', "7070.000", 7070.0},
        {'.', ',', "7", 7.0},
        {'.', ',', "1,2,3", std::nullopt},
        {'.', ',', "14.070,5", std::nullopt},
        {',', '.', "14,070.5", std::nullopt},
        {'.', ',', ",", std::nullopt},
        {'.', ',', "", std::nullopt},
        {'.', ',', "abc", std::nullopt},
        {',', '.', "12,5abc", std::nullopt},
    };
    ExpectEach(text::ParseFldigiNumber, cases);
}

TEST(RegionalNumber, FormatsTwoDecimalsWithTheRegionalSeparator) {
    EXPECT_EQ(text::FormatTwoDecimals(14070.5, '.'), "14070.50");
    EXPECT_EQ(text::FormatTwoDecimals(0, '.'), "0.00");
    EXPECT_EQ(text::FormatTwoDecimals(14070.5, ','), "14070,50");
}

}  // namespace
