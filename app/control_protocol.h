#pragma once
// The control protocol's dispatcher: one JSON object per input line, naming its "op"; one JSON
// reply per line, always with "ok" first and, when refused, an "error" that says why. The
// protocol knows no op itself: each op is a handler added by name, and each handler checks its
// own arguments before it changes anything.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"

namespace app {

using Json = engine::storage::Json;

// {"ok": true}; handlers append their members.
Json Ok();
// {"ok": false, "error": "<op>: <reason>"}
Json Refused(std::string_view op, std::string_view reason);

class ControlProtocol {
public:
    // Gets the whole command object (with "op"); returns the reply.
    using Handler = std::function<Json(const Json& command)>;

    void Add(std::string op, Handler handler);  // an op is added once

    // Sees every command an op handled, with its reply (a recording keeps those that changed
    // the game).
    using Journal = std::function<void(const Json& command, const Json& reply)>;
    void SetJournal(Journal journal) { m_journal = std::move(journal); }

    // The reply to one input line; none for a blank line.
    std::optional<Json> Handle(std::string_view line) const;

    std::vector<std::string> Ops() const;

    // The reply as one line of text (no line break), floats as their shortest text; bytes
    // that are not valid UTF-8 are replaced, so an echoed bad input never breaks the reply.
    static std::string Serialize(const Json& reply);

private:
    std::map<std::string, Handler, std::less<>> m_handlers;
    Journal m_journal;
};

}  // namespace app
