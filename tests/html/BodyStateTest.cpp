/*
 * Checks the text html::VariantText makes of single and double precision numbers while the process
 * uses a comma as decimal separator.
 */
#include "CommaLocale.h"

#include "html/BodyState.h"

#include <gtest/gtest.h>

namespace {

// Fills the union member that belongs to the type; VT_R4 narrows the value to float first.
VARIANT Number(VARTYPE type, double value)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = type;
    if (type == VT_R4) {
        variant.fltVal = static_cast<float>(value);
    } else {
        variant.dblVal = value;
    }
    return variant;
}

// The preview's zoom reaches the page as a CSS number: '.' whatever the process locale.
TEST(VariantText, NumbersHaveSevenDigitsAndAPointWhateverTheLocale)
{
    testlocale::CommaDecimalLocale comma;
    REQUIRE_COMMA_LOCALE(comma);
    struct Case {
        VARTYPE type;
        double value;
        const char* text;
    };
    // As a float 0.8 is about 0.800000012, and seven digits round that back to "0.8".
    const Case cases[] = {
        {VT_R4, 0.8, "0.8"},    {VT_R4, 96.0 / 120.0, "0.8"},      {VT_R8, 1.5, "1.5"}, {VT_R8, 2.0 / 3.0, "0.6666667"},
        {VT_R8, 1e20, "1e+20"}, {VT_R8, -0.0001234, "-0.0001234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(html::VariantText(Number(c.type, c.value)), c.text) << c.value;
    }
}

}  // namespace
