/*
 * Serves the "ads" control op. A command may name one network and may give fill, delay and result;
 * what it gives is gathered into one change, which is applied to the named network or, without a
 * name, to each one in kNetworks. The reply is read back from the host afterwards, so it shows the
 * resulting behaviour of all the networks and which one is showing an advert.
 */
#include "app/advert_ops.h"

#include <optional>
#include <string>
#include <vector>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "packages/ad_networks/ad_network_host.h"

namespace app {
namespace {

namespace ads = ad_networks;

Json Describe(const ads::AdNetworkHost& host) {
    Json networks = Json::object();
    for (ads::Network network : ads::kNetworks) {
        const ads::AdBehaviour b = host.Behaviour(network);
        networks[std::string(ads::NetworkName(network))] = {
            {"fill", b.fill}, {"delay", b.delay}, {"result", ads::ShowResultName(b.result)}};
    }
    return networks;
}

Json Ads(const Json& command) {
    // Arguments are checked in full before the host is touched: a command with a good "fill" but a
    // bad "result" is refused and changes nothing.
    std::string error;
    std::vector<ads::Network> networks(std::begin(ads::kNetworks), std::end(ads::kNetworks));
    if (command.contains("network")) {
        const auto name = TextArgument(command, "network", error);
        if (!name) {
            return Refused("ads", error);
        }
        const auto network = ads::ParseNetwork(*name);
        if (!network) {
            return Refused("ads", "network must be \"first\" or \"second\", not \"" + *name + "\"");
        }
        networks = {*network};
    }
    ads::AdBehaviourChange change;
    if (command.contains("fill")) {
        change.fill = FlagArgument(command, "fill", error);
        if (!change.fill) {
            return Refused("ads", error);
        }
    }
    if (command.contains("delay")) {
        change.delay = NumberArgument(command, "delay", 0, ads::kMaxDelay, error);
        if (!change.delay) {
            return Refused("ads", error);
        }
    }
    if (command.contains("result")) {
        const auto name = TextArgument(command, "result", error);
        if (!name) {
            return Refused("ads", error);
        }
        change.result = ads::ParseShowResult(*name);
        if (!change.result) {
            return Refused("ads", "result must be \"finished\", \"skipped\" or \"failed\", not \"" +
                                      *name + "\"");
        }
    }
    ads::AdNetworkHost& host = ads::AdNetworkHost::Get();
    for (ads::Network network : networks) {
        host.Change(network, change);
    }
    Json reply = Ok();
    reply["networks"] = Describe(host);
    // The key is present in each accepted reply, with null when no advert is up, so a reader need
    // not test for it.
    reply["showing"] = host.advertShowing()
                           ? Json(std::string(ads::NetworkName(host.showingNetwork())))
                           : Json(nullptr);
    return reply;
}

}  // namespace

void AddAdvertOps(ControlProtocol& protocol) {
    protocol.Add("ads", &Ads);
}

}  // namespace app
