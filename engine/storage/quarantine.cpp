#include "engine/storage/quarantine.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace engine::storage {

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "<file>.corrupt-<UTC time>", with "-2", "-3", ... when that is taken.
std::filesystem::path UnusedCorruptName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code error;
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error));
         ++suffix) {
        target = base + "-" + std::to_string(suffix);
    }
    return target;
}

std::string Fault(const std::filesystem::path& file, std::string_view reason) {
    return file.string() + " is unreadable (" + std::string(reason) + ")";
}

}  // namespace

std::filesystem::path Quarantine(const std::filesystem::path& file, std::string_view reason) {
    const std::string fault = Fault(file, reason);
    const std::filesystem::path target = UnusedCorruptName(file);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        Debug::LogError(fault + " and cannot be moved aside: " + error.message());
        return {};
    }
    Debug::LogError(fault + "; moved it aside to " + target.string());
    return target;
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view bytes,
                               std::string_view reason) {
    const std::string fault = Fault(file, reason);
    const std::filesystem::path target = UnusedCorruptName(file);
    if (!WriteFileAtomically(target, bytes)) {
        Debug::LogError(fault + " and cannot be kept aside");
        return {};
    }
    Debug::LogError(fault + "; kept it as " + target.string());
    return target;
}

}  // namespace engine::storage
