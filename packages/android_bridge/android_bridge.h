#pragma once
// Our bridge to the platform's Android classes, for sharing text and for
// rating the game. Callers describe a share as the calls an Android back end
// makes on the Java classes (TextSharingCalls); each platform's back end
// carries them out its own way:
// - Android: the calls as they are, through the engine's Java bridge;
// - desktop (this build): the subject and text go on the clipboard, a short
//   toast says so, and the store's web page opens in the browser. Every
//   request is logged, so headless runs show it in their log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace android_bridge {

// An argument of a call: a text, a static field of the call's class
// ("ACTION_SEND"), or the result of an earlier call (by its position).
struct JavaValue {
    enum class Kind { Text, StaticField, Result };
    Kind kind = Kind::Text;
    std::string text;  // the text, or the field's name
    int result = -1;   // Kind::Result: position of the call in the sequence

    bool operator==(const JavaValue&) const = default;
};

// One call on a Java class (static calls, "new") or on the object an earlier
// call returned (`on` >= 0, its position in the sequence).
struct JavaCall {
    std::string className;  // the class the method or static field belongs to
    int on = -1;            // the receiving object; -1 for the class itself
    std::string method;     // "new", "getStatic" or a method name
    std::vector<JavaValue> arguments;

    bool operator==(const JavaCall&) const = default;
};

inline constexpr const char* kIntentClass = "android.content.Intent";
// Our engine's Android player class; its static "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.kestrova.engine.PlayerActivity";

// A plain-text ACTION_SEND intent with the subject and text, offered through
// a chooser titled `chooserTitle` and started on the running activity.
std::vector<JavaCall> TextSharingCalls(std::string_view subject, std::string_view text,
                                       std::string_view chooserTitle);

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string chooserTitle;
    bool operator==(const ShareRequest&) const = default;
};

// What a text-sharing sequence asks for; none when the calls are not one.
std::optional<ShareRequest> ReadShareRequest(const std::vector<JavaCall>& calls);

class BackEnd {
public:
    virtual ~BackEnd() = default;
    // Runs a sequence of calls on the Android classes.
    virtual void Call(const std::vector<JavaCall>& calls) = 0;
    // The store's page of the application `identifier`, for rating it.
    virtual void OpenStorePage(std::string_view identifier) = 0;
};

class DesktopBackEnd final : public BackEnd {
public:
    // A share: log line, clipboard, toast. Any other sequence is logged as
    // not available here.
    void Call(const std::vector<JavaCall>& calls) override;
    // The store's web page through the engine's URL opener.
    void OpenStorePage(std::string_view identifier) override;
};

// The back end of the platform this build runs on.
BackEnd& Platform();

}  // namespace android_bridge
