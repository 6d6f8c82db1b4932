#include "engine/storage/quarantine.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/storage_status.h"

namespace engine::storage {

namespace {

// The stamp has a resolution of one second, so two calls within the same second give equal text;
// the numeric suffix in UnusedName tells those apart.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "<file>.<label>-<UTC time><extension>", with "-2", "-3", ... before the
// extension when that is taken.
std::filesystem::path UnusedName(const std::filesystem::path& file, std::string_view label,
                                 std::string_view extension = {}) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    std::filesystem::path target = base + std::string(extension);
    std::error_code error;
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error));
         ++suffix) {
        target = base + "-" + std::to_string(suffix) + std::string(extension);
    }
    return target;
}

// A copy that is needed and cannot be made stops the write it comes before;
// that write is reported as failed like any other.
bool Refuse(const std::filesystem::path& file, std::string_view what, std::string_view reason,
            const std::string& cause) {
    const std::string line = file.string() + " " + std::string(reason) +
                             " and cannot be kept aside (" + cause + "); it is not written over";
    Debug::LogError(line);
    StorageStatus::ReportFailed(file.string(), "cannot keep the previous " + std::string(what),
                                line);
    return false;
}

std::string Fault(const std::filesystem::path& file, std::string_view reason) {
    return file.string() + " is unreadable (" + std::string(reason) + ")";
}

}  // namespace

std::filesystem::path Quarantine(const std::filesystem::path& file, std::string_view reason) {
    const std::string fault = Fault(file, reason);
    const std::filesystem::path target = UnusedName(file, "corrupt");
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
    const std::filesystem::path target = UnusedName(file, "corrupt");
    if (!WriteFileAtomically(target, bytes)) {
        Debug::LogError(fault + " and cannot be kept aside");
        return {};
    }
    Debug::LogError(fault + "; kept it as " + target.string());
    return target;
}

bool KeepAsideBeforeReplacing(const std::filesystem::path& file, std::string_view bytes,
                              std::string_view label, std::string_view reason) {
    if (!FileExists(file)) {
        return true;
    }
    std::string error;
    const auto old = ReadFile(file, &error);
    if (!old) {
        return Refuse(file, "file", reason, error);
    }
    if (*old == bytes) {
        return true;  // nothing the player had would be lost
    }
    const std::filesystem::path target = UnusedName(file, label);
    if (!WriteFileAtomically(target, *old)) {
        return Refuse(file, "file", reason, "cannot write " + target.string());
    }
    Debug::LogWarning(file.string() + " " + std::string(reason) + "; kept the previous file as " +
                      target.string());
    return true;
}

bool KeepValueAside(const std::filesystem::path& file, std::string_view previous,
                    std::string_view label, std::string_view extension, std::string_view reason) {
    const std::filesystem::path target = UnusedName(file, label, extension);
    if (!WriteFileAtomically(target, previous)) {
        return Refuse(file, "value", reason, "cannot write " + target.string());
    }
    Debug::LogWarning(file.string() + " " + std::string(reason) + "; kept the previous value as " +
                      target.string());
    return true;
}

}  // namespace engine::storage
