#pragma once
// A run's recording as its file holds it: one JSON object per line, written as the run goes, so
// a run cut short leaves every line it finished. The first line is the head:
//   {"recording": 1, "version": "0.1.0+683c2daae8e9", "content": "b5828946ceef2e8d", "seed": 7,
//    "windowed": false, "screen": [1280, 720], "settings": {"autoplay": 3, ...},
//    "environment": {"KESTROVA_ADS": null},
//    "saves": [{"file": "prefs.sqlite3", "bytes": "<base64>"}, ...]}
// then, in the order they happened, lines stamped with the frame they belong to ("f"):
//   {"f": 12, "op": {"op": "click", "path": "btnPlay"}}    a control op, before frame 12 ran
//   {"f": 12, "device": "key", "code": 27, "down": true}  a device's event, read by frame 12
//   {"f": 12, "screen": [1920, 1080]}                     the screen's size from frame 12 on
//   {"f": 12, "dt": 0.0171}                               how long frame 12 lasted (a window's)
//   {"f": 12, "input": "<fingerprint>"}                   the input as frame 12 read it
//   {"f": 60, "check": {"scene": "<fingerprint>", ...}}   the state after frame 60
// and the last, once the game has quit and its files are saved:
//   {"end": {"frame": 1372, "state": {...}, "files": {"prefs.sqlite3": "<fingerprint>"},
//            "exit": 0}}
// Frame stamps never decrease, so a reader takes one frame's lines at a time.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device_input.h"
#include "engine/storage/json.h"

namespace app {

using Json = engine::storage::Json;

inline constexpr int kRecordingFormat = 1;
inline constexpr std::string_view kRecordingExtension = ".kestrova-replay";
// Frames between two checks of the state.
inline constexpr std::int64_t kCheckEvery = 60;

struct SaveFile {
    std::string file;  // relative to the data folder, with "/"
    std::string bytes;
};

struct RecordingHead {
    std::string version;  // BuildVersion()
    std::string content;  // content::ContentHash()
    std::uint64_t seed = 0;
    bool windowed = false;
    glm::ivec2 screen{1280, 720};
    Json settings = Json::object();
    Json environment = Json::object();
    std::vector<SaveFile> saves;
};

// A line as written: one JSON object, numbers as they read back exactly, bytes that are not
// UTF-8 replaced.
std::string RecordingLine(const Json& line);
Json HeadLine(const RecordingHead& head);
Json DeviceLine(std::int64_t frame, const engine::platform::DeviceEvent& event);

// What one frame's lines say.
struct FrameRecords {
    std::vector<Json> ops;
    std::vector<engine::platform::DeviceEvent> devices;
    std::optional<glm::ivec2> screen;
    std::optional<double> seconds;
    std::optional<std::string> input;
    std::optional<Json> check;
    bool empty() const;
};

// Reads a recording one frame at a time, up to its end line or to where it stops: the end of
// the file, or a line that is not whole or not a recording's (a run killed while writing).
class RecordingReader {
public:
    // The file with its head read, or nullopt with *error saying why it is no recording.
    static std::optional<RecordingReader> Open(const std::filesystem::path& file,
                                               std::string* error);

    const RecordingHead& head() const { return m_head; }
    // The lines stamped `frame`; frames are asked for in increasing order.
    FrameRecords Take(std::int64_t frame);
    // No line is left after the frames taken so far.
    bool exhausted() const { return !m_pending && m_stopped; }
    // The end line, once read; none in a recording cut short.
    const std::optional<Json>& end() const { return m_end; }
    // The last frame a line taken so far was stamped with.
    std::int64_t lastFrame() const { return m_lastFrame; }
    // Why reading stopped before an end line ("" while it has not, or at the end line): the
    // line number and the fault.
    const std::string& stopReason() const { return m_stopReason; }

private:
    void ReadNext();

    std::ifstream m_in;
    RecordingHead m_head;
    std::optional<Json> m_pending;
    std::optional<Json> m_end;
    bool m_stopped = false;
    std::string m_stopReason;
    std::int64_t m_line = 1;
    std::int64_t m_lastFrame = 0;  // of the lines taken
    std::int64_t m_readFrame = 0;  // of the lines read
};

}  // namespace app
