#include "app/autoplay_clicks.h"

#include "app/widget_ops.h"
#include "engine/core/time.h"

namespace app {

AutoplayClicks::AutoplayClicks(double pauseSeconds, ControlProtocol::Journal journal, bool tap)
    : m_pause(pauseSeconds), m_op(tap ? "tap" : "click") {
    AddWidgetOps(m_protocol);
    m_protocol.SetJournal(std::move(journal));
}

bool AutoplayClicks::Ready() const {
    return engine::Time::unscaledTimeAsDouble() - m_last >= m_pause;
}

void AutoplayClicks::Wait() {
    m_last = engine::Time::unscaledTimeAsDouble();
}

bool AutoplayClicks::Click(const std::string& path) {
    if (!Ready()) {
        return false;
    }
    const auto reply = m_protocol.Handle(R"({"op":")" + std::string(m_op) + R"(","path":)" +
                                         Json(path).dump() + "}");
    if (reply && (*reply)["ok"] == true) {
        Wait();
        ++m_made;
        m_refusal.clear();  // a stall names only a refusal still standing
        return true;
    }
    m_refusal = path + ": " + (reply ? (*reply).value("error", std::string("refused")) : "refused");
    return false;
}

}  // namespace app
