#include "app/recording.h"

#include <array>
#include <string_view>

namespace app {
namespace {

using engine::platform::DeviceEvent;

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                              << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += kBase64[group >> 18 & 63];
        text += kBase64[group >> 12 & 63];
        text += left > 1 ? kBase64[group >> 6 & 63] : '=';
        text += left > 2 ? kBase64[group & 63] : '=';
    }
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::array<int, 256> values;
    values.fill(-1);
    for (std::size_t i = 0; i < kBase64.size(); ++i) {
        values[static_cast<unsigned char>(kBase64[i])] = static_cast<int>(i);
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = values[static_cast<unsigned char>(c)];
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>(group >> 16 & 255);
        if (padding < 2) {
            bytes += static_cast<char>(group >> 8 & 255);
        }
        if (padding < 1) {
            bytes += static_cast<char>(group & 255);
        }
    }
    return bytes;
}

// A saved file's place as the recording names it: inside the data folder, never above it.
bool SafeRelative(const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == ".." || part == "." || part.empty()) {
            return false;
        }
    }
    return true;
}

std::optional<glm::ivec2> Size(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || value[0].get<int>() < 1 || value[1].get<int>() < 1) {
        return std::nullopt;
    }
    return glm::ivec2(value[0].get<int>(), value[1].get<int>());
}

Json Pair(glm::vec2 v) {
    return Json::array({v.x, v.y});
}

std::optional<glm::vec2> ReadPair(const Json& line, const char* name) {
    const auto found = line.find(name);
    if (found == line.end()) {
        return glm::vec2(0.0f);
    }
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
        !(*found)[1].is_number()) {
        return std::nullopt;
    }
    return glm::vec2((*found)[0].get<float>(), (*found)[1].get<float>());
}

std::optional<DeviceEvent> ParseDevice(const Json& line) {
    const auto kind = engine::platform::KindFromName(line.value("device", std::string()));
    if (!kind) {
        return std::nullopt;
    }
    DeviceEvent event{.kind = *kind};
    const Json& code = line.contains("code") ? line["code"] : Json(0);
    const Json& down = line.contains("down") ? line["down"] : Json(false);
    const Json& id = line.contains("id") ? line["id"] : Json(0);
    const auto position = ReadPair(line, "position");
    const auto delta = ReadPair(line, "delta");
    if (!code.is_number_integer() || !down.is_boolean() || !id.is_number_integer() || !position ||
        !delta) {
        return std::nullopt;
    }
    event.code = code.get<int>();
    event.down = down.get<bool>();
    event.id = id.get<std::int64_t>();
    event.position = *position;
    event.delta = *delta;
    if (!engine::platform::IsValid(event)) {
        return std::nullopt;
    }
    return event;
}

std::optional<RecordingHead> ParseHead(const Json& line, std::string* error) {
    if (!line.is_object() || !line.contains("recording")) {
        *error = "its first line is not a recording's head";
        return std::nullopt;
    }
    if (line["recording"] != kRecordingFormat) {
        *error = "it is a recording of another layout (" + line["recording"].dump() + ")";
        return std::nullopt;
    }
    RecordingHead head;
    const auto screen = Size(line.value("screen", Json()));
    if (!line.value("version", Json()).is_string() || !line.value("content", Json()).is_string() ||
        !line.value("seed", Json()).is_number_unsigned() ||
        !line.value("windowed", Json()).is_boolean() || !screen ||
        !line.value("settings", Json()).is_object() ||
        !line.value("environment", Json()).is_object() || !line.value("saves", Json()).is_array()) {
        *error = "its head lacks a member or has one of the wrong type";
        return std::nullopt;
    }
    head.version = line["version"];
    head.content = line["content"];
    head.seed = line["seed"];
    head.windowed = line["windowed"];
    head.screen = *screen;
    head.settings = line["settings"];
    head.environment = line["environment"];
    for (const Json& save : line["saves"]) {
        std::optional<std::string> bytes;
        if (save.is_object() && save.value("file", Json()).is_string() &&
            save.value("bytes", Json()).is_string()) {
            bytes = FromBase64(save["bytes"].get<std::string>());
        }
        if (!bytes || !SafeRelative(save["file"].get<std::string>())) {
            *error = "a saved file in its head is damaged or lies outside the data folder";
            return std::nullopt;
        }
        head.saves.push_back({save["file"], std::move(*bytes)});
    }
    return head;
}

}  // namespace

std::string RecordingLine(const Json& line) {
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json HeadLine(const RecordingHead& head) {
    Json saves = Json::array();
    for (const SaveFile& save : head.saves) {
        saves.push_back({{"file", save.file}, {"bytes", ToBase64(save.bytes)}});
    }
    return {
        {"recording", kRecordingFormat}, {"version", head.version},
        {"content", head.content},       {"seed", head.seed},
        {"windowed", head.windowed},     {"screen", Json::array({head.screen.x, head.screen.y})},
        {"settings", head.settings},     {"environment", head.environment},
        {"saves", std::move(saves)}};
}

Json DeviceLine(std::int64_t frame, const DeviceEvent& event) {
    // Members at their defaults are left out: most events use two or three.
    Json line{{"f", frame}, {"device", engine::platform::KindName(event.kind)}};
    if (event.code != 0) {
        line["code"] = event.code;
    }
    if (event.down) {
        line["down"] = true;
    }
    if (event.id != 0) {
        line["id"] = event.id;
    }
    if (event.position != glm::vec2(0.0f)) {
        line["position"] = Pair(event.position);
    }
    if (event.delta != glm::vec2(0.0f)) {
        line["delta"] = Pair(event.delta);
    }
    return line;
}

bool FrameRecords::empty() const {
    return ops.empty() && devices.empty() && !screen && !seconds && !input && !check;
}

std::optional<RecordingReader> RecordingReader::Open(const std::filesystem::path& file,
                                                     std::string* error) {
    RecordingReader reader;
    reader.m_in.open(file, std::ios::binary);
    std::string first;
    if (!reader.m_in || !std::getline(reader.m_in, first)) {
        *error = "cannot read it";
        return std::nullopt;
    }
    std::string parseError;
    const auto line = engine::storage::ParseJson(first, &parseError);
    if (!line) {
        *error = "its first line is not a recording's head";
        return std::nullopt;
    }
    auto head = ParseHead(*line, error);
    if (!head) {
        return std::nullopt;
    }
    reader.m_head = std::move(*head);
    reader.ReadNext();
    return reader;
}

void RecordingReader::ReadNext() {
    m_pending.reset();
    if (m_stopped) {
        return;
    }
    std::string text;
    if (!std::getline(m_in, text)) {
        m_stopped = true;
        m_stopReason = "the file ends after line " + std::to_string(m_line);
        return;
    }
    ++m_line;
    std::string parseError;
    auto line = engine::storage::ParseJson(text, &parseError);
    // A whole line ends in a line break; the last one of a run killed while writing does not.
    const bool whole = !m_in.eof();
    if (line && whole && line->is_object() && line->contains("end") && (*line)["end"].is_object()) {
        m_end = (*line)["end"];
        m_stopped = true;
        return;
    }
    const bool stamped = line && line->is_object() &&
                         line->value("f", Json()).is_number_integer() &&
                         (*line)["f"].get<std::int64_t>() >= m_readFrame;
    if (!whole || !stamped) {
        m_stopped = true;
        m_stopReason =
            "line " + std::to_string(m_line) + (whole ? " is not a recording's" : " is cut short");
        return;
    }
    m_readFrame = (*line)["f"].get<std::int64_t>();
    m_pending = std::move(*line);
}

FrameRecords RecordingReader::Take(std::int64_t frame) {
    FrameRecords records;
    while (m_pending && (*m_pending)["f"].get<std::int64_t>() <= frame) {
        const Json& line = *m_pending;
        bool understood = false;
        if (line.contains("op")) {
            understood = line["op"].is_object();
            if (understood) {
                records.ops.push_back(line["op"]);
            }
        } else if (line.contains("device")) {
            const auto event = ParseDevice(line);
            understood = event.has_value();
            if (event) {
                records.devices.push_back(*event);
            }
        } else if (line.contains("screen")) {
            const auto screen = Size(line["screen"]);
            understood = screen.has_value();
            if (screen) {
                records.screen = screen;
            }
        } else if (line.contains("dt")) {
            understood = line["dt"].is_number() && line["dt"].get<double>() >= 0.0;
            if (understood) {
                records.seconds = line["dt"].get<double>();
            }
        } else if (line.contains("input")) {
            understood = line["input"].is_string();
            if (understood) {
                records.input = line["input"].get<std::string>();
            }
        } else if (line.contains("check")) {
            understood = line["check"].is_object();
            if (understood) {
                records.check = line["check"];
            }
        }
        if (!understood) {
            m_pending.reset();
            m_stopped = true;
            m_stopReason = "line " + std::to_string(m_line) + " is not a recording's";
            return records;
        }
        m_lastFrame = line["f"].get<std::int64_t>();
        ReadNext();
    }
    return records;
}

}  // namespace app
