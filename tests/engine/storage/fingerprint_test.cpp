// The 64-bit digest the content's identity and a replay's checks are made of.

#include "engine/storage/fingerprint.h"

#include <gtest/gtest.h>

namespace engine::storage {
namespace {

TEST(Fingerprint, IsFnv1aOfTheBytesWrittenAsSixteenHexDigits) {
    const struct {
        std::string_view bytes;
        const char* hex;
    } cases[] = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
        {std::string_view("\0", 1), "af63bd4c8601b7df"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fingerprint().Add(c.bytes).hex(), c.hex) << c.bytes;
    }
    EXPECT_EQ(Fingerprint().Add("foo").Add("bar").value(), Fingerprint().Add("foobar").value());
}

TEST(Fingerprint, PartsKeepTheirBoundaries) {
    EXPECT_NE(Fingerprint().AddPart("ab").AddPart("c").value(),
              Fingerprint().AddPart("a").AddPart("bc").value());
    EXPECT_NE(Fingerprint().AddPart("").value(), Fingerprint().value());
}

}  // namespace
}  // namespace engine::storage
