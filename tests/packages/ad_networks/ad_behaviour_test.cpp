/*
 * Checks how one settings text becomes a separate change for each of two ad networks, how a change
 * is applied over default behaviour, what a faulty text reports, and how numbers are printed.
 */
#include "packages/ad_networks/ad_behaviour.h"

#include <gtest/gtest.h>

namespace ad_networks {
namespace {

TEST(AdBehaviour, TheEnvironmentTextSetsEitherNetworkOrBoth) {
    AdBehaviourChange first, second;
    // Entries take effect from left to right, so the second network's fill goes false and then
    // true through "all"; the spaces around entries are ignored.
    EXPECT_EQ(ParseBehaviourText(" second:fill=false ; first:result=skipped,delay=2.5;all:fill=1",
                                 first, second),
              std::nullopt);
    AdBehaviour a, b;
    first.ApplyTo(a);
    second.ApplyTo(b);
    EXPECT_TRUE(a.fill);
    EXPECT_EQ(a.result, ShowResult::Skipped);
    EXPECT_EQ(a.delay, 2.5);
    EXPECT_TRUE(b.fill) << "a later entry wins";
    // No entry gave the second network a result or delay, so applying its change must leave both
    // defaults.
    EXPECT_EQ(b.result, ShowResult::Finished);
    EXPECT_EQ(b.delay, AdBehaviour{}.delay);
}

TEST(AdBehaviour, AFaultyTextNamesItsFaultAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (
        const Case& c : {
            // "2s" must fail although it begins with a number: the whole value has to parse.
            Case{"second:fill=maybe",
                 "\"second:fill=maybe\": fill must be true or false, not \"maybe\""},
            Case{
                "first:delay=-1",
                "\"first:delay=-1\": delay must be a number of seconds from 0 to 3600, not \"-1\""},
            Case{
                "first:delay=2s",
                "\"first:delay=2s\": delay must be a number of seconds from 0 to 3600, not \"2s\""},
            Case{"first:result=won",
                 "\"first:result=won\": result must be finished, skipped or failed, not \"won\""},
            Case{"third:fill=true",
                 "\"third:fill=true\": the network is first, second or all, not \"third\""},
            Case{"first:colour=red",
                 "\"first:colour=red\": unknown setting \"colour\" (fill, delay, result)"},
            Case{"fill=false", "\"fill=false\": expected <network>:<name>=<value>"},
            Case{"first:fill", "\"first:fill\": expected <name>=<value>, not \"fill\""},
        }) {
        AdBehaviourChange first, second;
        // Set beforehand so that a failed parse which clears or overwrites the caller's change
        // shows up.
        first.delay = 7;
        EXPECT_EQ(ParseBehaviourText(std::string("second:fill=false;") + c.text, first, second),
                  std::string(c.error));
        EXPECT_EQ(first.delay, 7.0) << c.text;
        EXPECT_FALSE(second.fill.has_value()) << c.text << ": the good entry is not kept either";
    }
}

TEST(AdBehaviour, NumbersAreWrittenInTheirShortestForm) {
    EXPECT_EQ(NumberText(1.0), "1");
    EXPECT_EQ(NumberText(10.5), "10.5");
    // 0.1 has no exact binary form, so printing with excess digits would fail here.
    EXPECT_EQ(NumberText(0.1), "0.1");
}

}  // namespace
}  // namespace ad_networks
