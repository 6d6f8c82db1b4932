/*
 * Tracks which items have an unsaved change as a list ordered by latest failure. Writers go
 * through the static ReportFailed and ReportSaved, which forward to the status set by Use or do
 * nothing when there is none. The newest entry at the back supplies both lastError and notice.
 */
#include "engine/storage/storage_status.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"

namespace engine::storage {

namespace {

StorageStatus* g_current = nullptr;

}  // namespace

void StorageStatus::Failed(const std::string& item, std::string cause, std::string error) {
    const std::string before = notice();
    // Dropping the earlier entry first keeps one entry per item and moves a repeated failure to
    // the back as the newest.
    Saved(item);
    m_unsaved.push_back({item, std::move(cause), std::move(error)});
    // The error itself is logged by the writer; the notice is what the player
    // is shown, and a bug report should show it too.
    if (notice() != before) {
        Debug::LogWarning(notice());
    }
}

// An item that is not listed is simply ignored, so a writer can report every success.
void StorageStatus::Saved(std::string_view item) {
    std::erase_if(m_unsaved, [&](const Unsaved& unsaved) { return unsaved.item == item; });
}

std::optional<std::string> StorageStatus::lastError() const {
    if (m_unsaved.empty()) {
        return std::nullopt;
    }
    return m_unsaved.back().error;
}

std::vector<std::string> StorageStatus::errors() const {
    std::vector<std::string> errors;
    for (const Unsaved& unsaved : m_unsaved) {
        errors.push_back(unsaved.error);
    }
    return errors;
}

std::string StorageStatus::notice() const {
    if (m_unsaved.empty()) {
        return {};
    }
    const Unsaved& newest = m_unsaved.back();
    return "could not save: " + std::filesystem::path(newest.item).filename().string() + " (" +
           newest.cause + ")";
}

void StorageStatus::Use(StorageStatus* status) {
    g_current = status;
}

StorageStatus* StorageStatus::Current() {
    return g_current;
}

void StorageStatus::ReportFailed(const std::string& item, std::string cause, std::string error) {
    if (g_current != nullptr) {
        g_current->Failed(item, std::move(cause), std::move(error));
    }
}

void StorageStatus::ReportSaved(std::string_view item) {
    if (g_current != nullptr) {
        g_current->Saved(item);
    }
}

}  // namespace engine::storage
