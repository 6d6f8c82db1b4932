/*
 * Preserves stored data under a second name beside the original, by renaming the file or by
 * writing its bytes out again. All three entry points take the target name from UnusedName, which
 * joins the path, a label and the UTC time. A failed move or copy is logged and comes back as an
 * empty path or false, so the caller can tell whether the data was kept.
 */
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

// "<file>.<label>-<UTC time>", with "-2", "-3", ... when that is taken.
std::filesystem::path UnusedName(const std::filesystem::path& file, std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. If
    // base and base-2 exist, the loop stops at base-3.
    for (int suffix = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error));
         ++suffix) {
        // Built from base rather than from the last target, otherwise suffixes would pile up as
        // "-2-3".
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
    // Returns false so that each failing path can log, report and leave in one statement. The
    // report is filed under the file's own path, so a later successful save of that same path
    // clears it.
    auto refuse = [&](const std::string& cause) {
        const std::string line = file.string() + " " + std::string(reason) +
                                 " and cannot be kept aside (" + cause +
                                 "); it is not written over";
        Debug::LogError(line);
        StorageStatus::ReportFailed(file.string(), "cannot keep the previous file", line);
        return false;
    };
    std::string error;
    const auto old = ReadFile(file, &error);
    if (!old) {
        return refuse(error);
    }
    if (*old == bytes) {
        return true;  // nothing the player had would be lost
    }
    const std::filesystem::path target = UnusedName(file, label);
    // The old content is copied, not renamed, so the file stays in place until the caller replaces
    // it.
    if (!WriteFileAtomically(target, *old)) {
        return refuse("cannot write " + target.string());
    }
    Debug::LogWarning(file.string() + " " + std::string(reason) + "; kept the previous file as " +
                      target.string());
    return true;
}

}  // namespace engine::storage
