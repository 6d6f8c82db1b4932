#pragma once
// How the two simulated advertising networks behave: whether they have an
// advert to give (fill), how long they take to answer a load and how long an
// advert plays (delay, seconds of unscaled time), and how a shown advert ends
// (result). Three layers decide it, each over the one before: the content's
// defaults, the environment variable KESTROVA_ADS (manual play), and changes
// made at run time (the control protocol's ads op).

#include <optional>
#include <string>
#include <string_view>

namespace ad_networks {

// The first network serves ad-unit adverts (RewardedAd), the second placements
// (PlacementAds).
enum class Network { First, Second };
inline constexpr Network kNetworks[] = {Network::First, Network::Second};
std::string_view NetworkName(Network network);  // "first", "second"
std::optional<Network> ParseNetwork(std::string_view name);

enum class ShowResult { Failed, Skipped, Finished };
std::string_view ShowResultName(ShowResult result);  // "failed", "skipped", "finished"
std::optional<ShowResult> ParseShowResult(std::string_view name);

// The defaults are the shipped content's, so a client that asks before the
// content has set them sees the same.
struct AdBehaviour {
    bool fill = true;
    double delay = 2.0;
    ShowResult result = ShowResult::Finished;
    // What the first network's ad unit pays when an advert is watched to its end.
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;
};

// A change of some members of an AdBehaviour.
struct AdBehaviourChange {
    std::optional<bool> fill = std::nullopt;
    std::optional<double> delay = std::nullopt;
    std::optional<ShowResult> result = std::nullopt;

    void ApplyTo(AdBehaviour& behaviour) const;
    void Merge(const AdBehaviourChange& later);  // later's members win
};

inline constexpr double kMaxDelay = 3600.0;
inline constexpr const char* kBehaviourVariable = "KESTROVA_ADS";

// Parses the text of KESTROVA_ADS: settings separated by ';', each
// "<network>:<name>=<value>[,<name>=<value>...]" with network "first",
// "second" or "all", names fill (true/false/1/0), delay (seconds, 0..3600) and
// result (finished/skipped/failed), for example
// "second:fill=false;first:result=skipped,delay=3". A fault leaves both
// changes untouched and returns a message naming the faulty part.
std::optional<std::string> ParseBehaviourText(std::string_view text, AdBehaviourChange& first,
                                              AdBehaviourChange& second);

// The shortest text that reads back as the same number ("1", "10.5").
std::string NumberText(double value);

}  // namespace ad_networks
