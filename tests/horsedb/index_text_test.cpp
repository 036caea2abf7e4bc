#include "horsedb/index_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace turvane::horsedb {
namespace {

using base::Text;

// The rule read off the signed text itself, for values from 2000.
Text reference_text(float x) {
    const Text four = base::mid(base::signed_text(x), 2, 4);
    return (!four.empty() && four[0] == U'1') ? four : U" " + base::left(four, 3);
}

TEST(RunIndexText, WorkedValues) {
    const std::vector<std::pair<float, Text>> cases{
        {9876.5f, U" 987"},
        {9889.05f, U" 988"},
        {10123.0f, U"1012"},
        {10150.0f, U"1015"},
        {10000.0f, U"1000"},
        {9500.0f, U" 950"},
        {9999.99f, U" 999"},
        {2000.0f, U" 200"},
        // Seven significant digits round 9999.9996 up to 10000 before the cut.
        {9999.9996f, U"1000"},
        {10099.9996f, U"1010"},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Text(run_index_text(x).view()), expected);
        EXPECT_EQ(Text(run_index_text(x).view()), reference_text(x));
    }
}

// The cut of the text would read 1425 as "1425", a top-class index, and 98.5 as " 98.": below
// 2000 the text is the value's tenth, whole and right-aligned.
TEST(RunIndexText, LowValuesAreTheirTenth) {
    const std::vector<std::pair<float, Text>> cases{
        {1999.9f, U" 199"}, {1425.0f, U" 142"}, {1000.0f, U" 100"}, {987.25f, U"  98"},
        {98.5f, U"   9"},   {9.9f, U"   0"},    {0.0f, U"   0"},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Text(run_index_text(x).view()), expected);
    }
}

TEST(RunIndexText, AgreesWithTheSignedTextOverTheIndexRange) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> index(2000.0f, 200000.0f);
    for (int n = 0; n < 200000; ++n) {
        const float x = index(random);
        ASSERT_EQ(Text(run_index_text(x).view()), reference_text(x)) << x;
    }
    // Every single-precision value just below a carry into the next whole digits.
    for (float base_value : {2999.0f, 9999.0f, 10009.0f, 10099.0f, 19999.0f, 99999.0f}) {
        float x = base_value + 0.99f;
        for (int n = 0; n < 20000 && x < base_value + 1.0f; ++n) {
            ASSERT_EQ(Text(run_index_text(x).view()), reference_text(x)) << x;
            x = std::nextafter(x, 1e9f);
        }
    }
    // Values whose seven-digit scaling ends in an exact half.
    for (float x : {2234.5625f, 9999.9995f, 12345.625f, 9876.5005f, 10000.0005f}) {
        ASSERT_EQ(Text(run_index_text(x).view()), reference_text(x)) << x;
    }
}

TEST(DecimalText, LastCharacters) {
    const auto last = [](long long value, std::size_t width) {
        Text out(width, U'x');
        write_last_of_decimal_text(value, out);
        return out;
    };
    EXPECT_EQ(last(8, 2), U" 8");
    EXPECT_EQ(last(10, 2), U"10");
    EXPECT_EQ(last(123, 2), U"23");
    EXPECT_EQ(last(0, 4), U"   0");
    EXPECT_EQ(last(987, 4), U" 987");
    EXPECT_EQ(last(1012, 4), U"1012");
    EXPECT_EQ(last(12345, 4), U"2345");
    EXPECT_EQ(last(-5, 4), U"  -5");
}

}  // namespace
}  // namespace turvane::horsedb
