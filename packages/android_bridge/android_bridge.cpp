#include "packages/android_bridge/android_bridge.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/texts.h"
#include "packages/android_bridge/toast.h"

namespace android_bridge {
namespace {

// The unused position stays at -1 because JavaValue's equality compares all its fields, and the
// reader finds calls by comparing whole values.
JavaValue Text(std::string_view text) {
    return {JavaValue::Kind::Text, std::string(text), -1};
}
JavaValue Field(const char* name) {
    return {JavaValue::Kind::StaticField, name, -1};
}
JavaValue Result(int position) {
    return {JavaValue::Kind::Result, {}, position};
}

// Positions of the calls that return the objects later calls use.
constexpr int kIntent = 0;
// Positions count from zero in the list TextSharingCalls builds: getStatic is 5 and createChooser
// 6. Inserting or removing a call before them means changing these numbers, or startActivity would
// use the wrong objects.
constexpr int kActivity = 5;
constexpr int kChooser = 6;

// The text of a putExtra call naming that extra, if the sequence has one.
std::optional<std::string> Extra(const std::vector<JavaCall>& calls, std::string_view extra) {
    // The first matching extra wins; one whose value is not a text is passed over.
    for (const JavaCall& call : calls) {
        if (call.method == "putExtra" && call.arguments.size() == 2 &&
            call.arguments[0] == Field(std::string(extra).c_str()) &&
            call.arguments[1].kind == JavaValue::Kind::Text) {
            return call.arguments[1].text;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<JavaCall> TextSharingCalls(std::string_view subject, std::string_view text,
                                       std::string_view chooserTitle) {
    return {
        {kIntentClass, -1, "new", {}},
        {kIntentClass, kIntent, "setAction", {Field("ACTION_SEND")}},
        {kIntentClass, kIntent, "setType", {Text("text/plain")}},
        {kIntentClass, kIntent, "putExtra", {Field("EXTRA_SUBJECT"), Text(subject)}},
        {kIntentClass, kIntent, "putExtra", {Field("EXTRA_TEXT"), Text(text)}},
        {kPlayerClass, -1, "getStatic", {Field("currentActivity")}},
        {kIntentClass, -1, "createChooser", {Result(kIntent), Text(chooserTitle)}},
        {"android.app.Activity", kActivity, "startActivity", {Result(kChooser)}},
    };
}

// Looks at methods and arguments, not at class names or receivers. The send action, a chooser
// title and the text are required; a missing subject becomes an empty string. If several choosers
// are present, the last title wins.
std::optional<ShareRequest> ReadShareRequest(const std::vector<JavaCall>& calls) {
    bool sends = false;
    std::optional<std::string> title;
    for (const JavaCall& call : calls) {
        if (call.method == "setAction" && call.arguments.size() == 1 &&
            call.arguments[0] == Field("ACTION_SEND")) {
            sends = true;
        }
        if (call.method == "createChooser" && call.arguments.size() == 2 &&
            call.arguments[1].kind == JavaValue::Kind::Text) {
            title = call.arguments[1].text;
        }
    }
    auto subject = Extra(calls, "EXTRA_SUBJECT");
    auto text = Extra(calls, "EXTRA_TEXT");
    if (!sends || !title || !text) {
        return std::nullopt;
    }
    return ShareRequest{subject.value_or(""), *text, *title};
}

void DesktopBackEnd::Call(const std::vector<JavaCall>& calls) {
    const auto share = ReadShareRequest(calls);
    if (!share) {
        engine::Debug::LogWarning(
            "Android bridge: only text sharing is available on this platform");
        return;
    }
    engine::Debug::Log("Share \"" + share->chooserTitle + "\": " + share->subject + " " +
                       share->text);
    engine::Application::SetClipboardText(share->subject + "\n" + share->text);
    ShowToast(engine::Texts::Get("toast.linkCopied"));
}

void DesktopBackEnd::OpenStorePage(std::string_view identifier) {
    // The two parts are joined as they stand, so the configured prefix must already end with
    // whatever comes before the identifier.
    const std::string url =
        engine::Application::settings().storeWebPagePrefix + std::string(identifier);
    engine::Debug::Log("Rate: " + url);
    engine::Application::OpenURL(url);
}

BackEnd& Platform() {
    // Holds no state of its own: what it changes lives in the engine context.
    static DesktopBackEnd desktop;
    return desktop;
}

}  // namespace android_bridge
