#include "app/control_protocol.h"

#include <algorithm>
#include <utility>

#include "engine/core/assert.h"

namespace app {
namespace {

// An empty line counts as blank too, and the carriage return covers lines that end in CR LF.
bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

std::string JoinedOps(const std::vector<std::string>& ops) {
    std::string joined;
    for (const auto& op : ops) {
        joined += (joined.empty() ? "" : ", ") + op;
    }
    return joined;
}

}  // namespace

Json Ok() {
    return Json{{"ok", true}};
}

// Failures before an operation is known pass an empty op, leaving the reason alone; otherwise
// "state" and "not ready" give "state: not ready".
Json Refused(std::string_view op, std::string_view reason) {
    std::string error =
        op.empty() ? std::string(reason) : std::string(op) + ": " + std::string(reason);
    return Json{{"ok", false}, {"error", std::move(error)}};
}

void ControlProtocol::Add(std::string op, Handler handler) {
    KESTROVA_ASSERT(handler, "a control op needs a handler");
    // The insertion stays outside the assertion so that it does not depend on how the assertion
    // treats its argument. A duplicate name leaves the earlier handler in place.
    bool added = m_handlers.emplace(std::move(op), std::move(handler)).second;
    KESTROVA_ASSERT(added, "a control op is added twice");
}

std::vector<std::string> ControlProtocol::Ops() const {
    std::vector<std::string> ops;
    for (const auto& [op, handler] : m_handlers) {
        ops.push_back(op);
    }
    return ops;
}

std::optional<Json> ControlProtocol::Handle(std::string_view line) const {
    if (IsBlank(line)) {
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> parsed = engine::storage::ParseJson(line, &error);
    if (!parsed) {
        return Refused("", "the line is not JSON: " + error);
    }
    const Json& command = *parsed;
    if (!command.is_object()) {
        return Refused("", "a command is a JSON object such as {\"op\": \"state\"}");
    }
    auto op = command.find("op");
    if (op == command.end() || !op->is_string()) {
        return Refused("", "a command needs \"op\" with the name of an operation");
    }
    auto handler = m_handlers.find(op->get_ref<const std::string&>());
    if (handler == m_handlers.end()) {
        return Refused("",
                       "unknown op \"" + op->get<std::string>() + "\"; known: " + JoinedOps(Ops()));
    }
    Json reply = handler->second(command);
    if (m_journal) {
        m_journal(command, reply);
    }
    return reply;
}

std::string ControlProtocol::Serialize(const Json& reply) {
    return engine::storage::WriteSingleLineJson(reply);
}

}  // namespace app
