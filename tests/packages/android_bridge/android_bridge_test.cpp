// The bridge's share sequence as an Android back end would send it, and the desktop back
// end that carries it out: clipboard, toast, log line; rating opens the store's web page.

#include "packages/android_bridge/android_bridge.h"

#include <gtest/gtest.h>

#include "content/ui_content.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

using android_bridge::JavaCall;
using android_bridge::JavaValue;

// The last field is the index of an earlier call whose result is meant; -1 says that the value
// stands for itself.
JavaValue Text(const char* text) {
    return {JavaValue::Kind::Text, text, -1};
}
// Names a static field to be read on the Java side, so "ACTION_SEND" is not passed as plain text.
JavaValue Field(const char* name) {
    return {JavaValue::Kind::StaticField, name, -1};
}

TEST(AndroidBridgeTest, TheShareSequenceIsTheIntentAnAndroidBackEndSends) {
    const auto calls = android_bridge::TextSharingCalls("Kestrova", "https://x/?id=a", "Share Via");
    // The number after the class is the index of the call whose result is the target, or -1 for a
    // call on the class itself. Call 0 makes the intent and calls 1 to 4 fill it; call 5 fetches
    // the activity, call 6 wraps result 0 in a chooser, and call 7 starts result 6 on result 5.
    // Adding or moving a call shifts these indices.
    const std::vector<JavaCall> expected = {
        {"android.content.Intent", -1, "new", {}},
        {"android.content.Intent", 0, "setAction", {Field("ACTION_SEND")}},
        {"android.content.Intent", 0, "setType", {Text("text/plain")}},
        {"android.content.Intent", 0, "putExtra", {Field("EXTRA_SUBJECT"), Text("Kestrova")}},
        {"android.content.Intent", 0, "putExtra", {Field("EXTRA_TEXT"), Text("https://x/?id=a")}},
        {android_bridge::kPlayerClass, -1, "getStatic", {Field("currentActivity")}},
        {"android.content.Intent",
         -1,
         "createChooser",
         {{JavaValue::Kind::Result, {}, 0}, Text("Share Via")}},
        {"android.app.Activity", 5, "startActivity", {{JavaValue::Kind::Result, {}, 6}}},
    };
    EXPECT_EQ(calls, expected);
}

TEST(AndroidBridgeTest, TheDesktopBackEndCopiesTheShareAndSaysSo) {
    engine::Engine engine;
    content::UseUi();  // the toast's text and window
    engine::LogCapture log;
    android_bridge::DesktopBackEnd desktop;
    desktop.Call(android_bridge::TextSharingCalls("Kestrova", "https://x/?id=a", "Share Via"));
    EXPECT_EQ(engine::Application::clipboardText(), "Kestrova\nhttps://x/?id=a");
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().back(), "Share \"Share Via\": Kestrova https://x/?id=a");
    EXPECT_TRUE(engine::GameObject::Find("Toast"));
    engine.RunFrames(119);
    EXPECT_TRUE(engine::GameObject::Find("Toast"));
    engine.RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find("Toast")) << "gone after two seconds";

    // A sequence that is not a share changes nothing but says why.
    auto notShare = android_bridge::TextSharingCalls("s", "t", "c");
    notShare.erase(notShare.begin() + 1);  // no ACTION_SEND
    desktop.Call(notShare);
    EXPECT_EQ(engine::Application::clipboardText(), "Kestrova\nhttps://x/?id=a");
    EXPECT_EQ(log.Texts().back(),
              "Android bridge: only text sharing is available on this platform");

    desktop.OpenStorePage("com.kestrova.game");
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::openedURLs()[0],
              "https://play.google.com/store/apps/details?id=com.kestrova.game");
}

}  // namespace
