/*
 * A table of JSON texts drives IntegerArgument through its bounds, number forms and wrong types,
 * and each row expects either the integer read or a refusal. The error text is checked with it: it
 * must be empty exactly when a value comes back.
 */
#include "app/control_arguments.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ControlArguments, IntegersWithinTheirBounds) {
    struct Case {
        std::string value;  // the JSON text of the argument
        std::int64_t min;
        std::int64_t max;
        std::optional<std::int64_t> read;  // none: refused
    };
    // Both bounds are inclusive: 216000 is read and 216001 refused. A real without a fraction
    // counts as an integer, so 2.0 reads as 2 and 2.5 is refused. 9.3e18 lies above INT64_MAX,
    // about 9.22e18, so even the widest bounds must refuse it.
    const std::vector<Case> cases{
        {"0", 0, 216000, 0},
        {"216000", 0, 216000, 216000},
        {"216001", 0, 216000, std::nullopt},
        {"-1", 0, 216000, std::nullopt},
        {"-5", -5, 5, -5},
        {"-6", -5, 5, std::nullopt},
        {"-1", -5, -1, -1},
        {"0", -5, -1, std::nullopt},
        {"2.0", 0, 216000, 2},
        {"-0.0", 0, 216000, 0},
        {"216000.0", 0, 216000, 216000},
        {"216001.0", 0, 216000, std::nullopt},
        {"2.5", 0, 216000, std::nullopt},
        {"1e300", 0, 216000, std::nullopt},
        {"9.3e18", INT64_MIN, INT64_MAX, std::nullopt},
        {"18446744073709551615", 0, INT64_MAX, std::nullopt},
        {"9223372036854775807", 0, INT64_MAX, INT64_MAX},
        {"\"3\"", 0, 216000, std::nullopt},
        {"true", 0, 216000, std::nullopt},
        {"null", 0, 216000, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is spliced in as raw text, so the parser picks its JSON type: "3" with its
        // quotes arrives as a string.
        Json command = Json::parse(R"({"op":"step","frames":)" + c.value + "}");
        std::string error;
        EXPECT_EQ(IntegerArgument(command, "frames", c.min, c.max, error), c.read);
        EXPECT_EQ(error.empty(), c.read.has_value()) << error;
    }
    std::string error;
    EXPECT_EQ(IntegerArgument(Json::parse(R"({"op":"step"})"), "frames", 0, 1, error),
              std::nullopt);
    EXPECT_EQ(error, "missing \"frames\"");
}

}  // namespace
}  // namespace app
