// A recording is read from a file anyone may hand to --replay. Any bytes must be refused with a
// message or read as a head and frames whose every event is valid, up to an end or a stop.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/recording.h"
#include "engine/core/log.h"

namespace {

std::string g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    g_file = "/tmp/fuzz_recording_reader." + std::to_string(::getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(g_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto reader = app::RecordingReader::Open(g_file, &error);
    if (!reader) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const auto& save : reader->head().saves) {
        if (save.file.empty() || save.file.front() == '/' || save.file.find("..") == 0) {
            std::abort();
        }
    }
    std::int64_t last = 0;
    for (std::int64_t frame = 0; !reader->exhausted(); frame += 1 + frame / 2) {
        const app::FrameRecords records = reader->Take(frame);
        for (const auto& event : records.devices) {
            if (!engine::platform::IsValid(event)) {
                std::abort();
            }
        }
        if (reader->lastFrame() < last || reader->lastFrame() > frame) {
            std::abort();
        }
        last = reader->lastFrame();
    }
    if (reader->end() && !reader->stopReason().empty()) {
        std::abort();
    }
    return 0;
}
