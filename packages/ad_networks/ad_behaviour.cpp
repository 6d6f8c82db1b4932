/*
 * Turns a line of text into changes to how the two ad networks behave, for example "all:delay=5;
 * second:result=skipped". The text is split into entries and settings, each setting is checked and
 * stored in a change whose unset fields mean "leave as is", and the changes are merged per network
 * in reading order. ApplyTo then writes the set fields onto a behaviour. Parsing errors come back
 * as messages, so an empty optional from those functions means success.
 */
#include "packages/ad_networks/ad_behaviour.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace ad_networks {
namespace {

// Keeps empty parts: "a,,b" gives three and an empty text gives one. The parts are views into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // `<=` lets a trailing separator produce a last empty part; after the final part, start is
    // size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> ParseSetting(std::string_view name, std::string_view value,
                                        AdBehaviourChange& change) {
    if (name == "fill") {
        if (value == "true" || value == "1") {
            change.fill = true;
        } else if (value == "false" || value == "0") {
            change.fill = false;
        } else {
            return "fill must be true or false, not \"" + std::string(value) + "\"";
        }
    } else if (name == "delay") {
        double seconds = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The whole value must be used up, so "2s" is refused. from_chars also accepts "inf" and
        // "nan", and a NaN would pass both range comparisons, hence the isfinite test.
        if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
            seconds < 0 || seconds > kMaxDelay) {
            return "delay must be a number of seconds from 0 to 3600, not \"" + std::string(value) +
                   "\"";
        }
        change.delay = seconds;
    } else if (name == "result") {
        // A bad name leaves the field empty here, which does no harm because the caller drops the
        // whole change on an error.
        change.result = ParseShowResult(value);
        if (!change.result) {
            return "result must be finished, skipped or failed, not \"" + std::string(value) + "\"";
        }
    } else {
        return "unknown setting \"" + std::string(name) + "\" (fill, delay, result)";
    }
    return std::nullopt;
}

}  // namespace

std::string_view NetworkName(Network network) {
    return network == Network::First ? "first" : "second";
}

std::optional<Network> ParseNetwork(std::string_view name) {
    // Compares with NetworkName, so the spelling is kept in one place; the match is
    // case-sensitive.
    for (Network n : kNetworks) {
        if (name == NetworkName(n)) {
            return n;
        }
    }
    return std::nullopt;
}

std::string_view ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    // Reached only by a value outside the enumerators.
    return "failed";
}

std::optional<ShowResult> ParseShowResult(std::string_view name) {
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
        if (name == ShowResultName(r)) {
            return r;
        }
    }
    return std::nullopt;
}

void AdBehaviourChange::ApplyTo(AdBehaviour& behaviour) const {
    if (fill) {
        behaviour.fill = *fill;
    }
    if (delay) {
        behaviour.delay = *delay;
    }
    if (result) {
        behaviour.result = *result;
    }
}

// Fields set in `later` win and the others stay, so the order of calls matters.
void AdBehaviourChange::Merge(const AdBehaviourChange& later) {
    if (later.fill) {
        fill = later.fill;
    }
    if (later.delay) {
        delay = later.delay;
    }
    if (later.result) {
        result = later.result;
    }
}

std::optional<std::string> ParseBehaviourText(std::string_view text, AdBehaviourChange& first,
                                              AdBehaviourChange& second) {
    // Works on copies, so an error in a late entry leaves both of the caller's changes untouched.
    AdBehaviourChange newFirst = first, newSecond = second;
    for (std::string_view entry : Split(text, ';')) {
        entry = Trim(entry);
        // Allows a trailing ';' and an empty text. An empty setting inside an entry, as after a
        // trailing ',', is an error instead.
        if (entry.empty()) {
            continue;
        }
        const std::size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            return "\"" + std::string(entry) + "\": expected <network>:<name>=<value>";
        }
        const std::string_view network = Trim(entry.substr(0, colon));
        // Collects the entry's settings before merging; a setting repeated within the entry takes
        // its last value.
        AdBehaviourChange change;
        for (std::string_view setting : Split(entry.substr(colon + 1), ',')) {
            const std::size_t equals = setting.find('=');
            if (equals == std::string_view::npos) {
                return "\"" + std::string(entry) + "\": expected <name>=<value>, not \"" +
                       std::string(Trim(setting)) + "\"";
            }
            if (auto error = ParseSetting(Trim(setting.substr(0, equals)),
                                          Trim(setting.substr(equals + 1)), change)) {
                return "\"" + std::string(entry) + "\": " + *error;
            }
        }
        // "all" passes both tests. With "all:delay=5;second:delay=1" the first network gets 5 and
        // the second 1.
        if (network == "first" || network == "all") {
            newFirst.Merge(change);
        }
        if (network == "second" || network == "all") {
            newSecond.Merge(change);
        }
        // Checked after the settings, so an entry with both a bad setting and an unknown network
        // reports the setting.
        if (network != "first" && network != "second" && network != "all") {
            return "\"" + std::string(entry) + "\": the network is first, second or all, not \"" +
                   std::string(network) + "\"";
        }
    }
    first = newFirst;
    second = newSecond;
    return std::nullopt;
}

std::string NumberText(double value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // regardless of locale: 0.5 gives "0.5".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace ad_networks
