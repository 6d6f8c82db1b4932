#include "app/control_session.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/advert_ops.h"
#include "app/audio_ops.h"
#include "app/device_ops.h"
#include "app/frame_ops.h"
#include "app/gameplay_ops.h"
#include "app/line_reader.h"
#include "app/objects_op.h"
#include "app/quit_signal.h"
#include "app/resize_op.h"
#include "app/run_loop.h"
#include "app/screenshot_op.h"
#include "app/state_report.h"
#include "app/storage_ops.h"
#include "app/terrain_ops.h"
#include "app/widget_ops.h"

namespace app {
namespace {

// One write may take only part of the text: if 60 of 100 bytes go out, the next call starts at
// byte 60. False means the line did not go out whole.
bool WriteLine(int output, std::string text) {
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(output, text.data() + done, text.size() - done);
        // A quit signal also ends a write that waits for a reader who does not read.
        if (wrote < 0 && errno == EINTR && !QuitSignal::Raised()) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

ControlProtocol StandardProtocol(ControlContext& context) {
    ControlProtocol protocol;
    AddFrameOps(protocol, context);
    AddWidgetOps(protocol);
    AddObjectsOp(protocol);
    AddStateOp(protocol);
    AddGameplayOps(protocol);
    AddAudioOps(protocol);
    AddTerrainOp(protocol);
    AddAdvertOps(protocol);
    AddScreenshotOp(protocol);
    AddResizeOp(protocol);
    AddStorageOps(protocol);
    AddDeviceOps(protocol);
    return protocol;
}

void RunControlSession(ControlContext& context, int input, int output) {
    ControlProtocol protocol = StandardProtocol(context);
    protocol.SetJournal(context.journal);
    LineReader reader(input);
    std::string line;
    while (!context.loop.ended()) {
        LineReader::Result read = reader.Next(line);
        if (read == LineReader::Result::End || read == LineReader::Result::Quit) {
            break;
        }
        std::optional<Json> reply =
            read == LineReader::Result::TooLong
                ? Refused("", "the line is longer than " +
                                  std::to_string(LineReader::kMaxLineBytes) + " bytes")
                : protocol.Handle(line);
        // Nobody left to read the replies: end the run the way a closed input does.
        if (reply && !WriteLine(output, ControlProtocol::Serialize(*reply))) {
            break;
        }
    }
    context.loop.Quit();
}

}  // namespace app
