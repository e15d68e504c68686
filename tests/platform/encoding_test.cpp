#include "platform/text/encoding.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

TEST(Encoding, Utf8ToWindows1250) {
    const struct {
        const char* utf8;
        const char* cp1250;
        bool complete;
    } cases[] = {
        {"Anna", "Anna", true},
        {"B\xC3\xA9ta", "B\xE9ta", true},       // é
        {"\xC5\x91\xC5\xB1", "\xF5\xFB", true}, // ő ű
        {"a\xE2\x82\xAC", "a\x80", true},       // €
        {"x\xE6\x97\xA5y", "xy", false},        // a CJK character the code page lacks
        {"x\xF0\x9F\x98\x80y", "xy", false},    // an emoji
        {"x\xC3", "x", false},                  // cut short
        {"\xFFz", "z", false},                  // not UTF-8 at all
    };
    for (const auto& test : cases) {
        std::string out;
        EXPECT_EQ(utf8ToCp1250(test.utf8, out), test.complete) << test.utf8;
        EXPECT_EQ(out, test.cp1250) << test.utf8;
    }
}

} // namespace
} // namespace plix
