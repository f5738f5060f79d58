#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace course {

/// One record of the course index: a page or a group. Pages and groups share the record;
/// fields a record lacks (a page's `tree`, a normal page's `solution`) are absent, not empty.
struct IndexEntry {
    QString target; ///< page id, or group id ("1", "201", "400")
    bool audio = false; ///< the page is narrated
    QString label; ///< menu text
    std::optional<QString> solution; ///< the right answer button, answer pages only
    std::optional<QString> feedback; ///< the feedback narration, focus questions only
    bool required = false;
    std::uint32_t level = 0; ///< depth in the index tree, 0 to 2
    QString type; ///< "group", "action", "normal", "addon" (or "build")
    QString status; ///< "unknown", "incomplete", "completed", "failed"
    std::optional<bool> tree; ///< groups only: open in the index panel
    std::optional<bool> current; ///< groups only: encloses the current entry

    bool isGroup() const { return type == QLatin1String("group"); }
};

/// The one index list, shared by every holder, so a status written by any is seen by all.
using IndexList = std::vector<IndexEntry>;
using IndexListPtr = std::shared_ptr<IndexList>;

namespace workstate {
inline const QString Unknown = QStringLiteral("unknown");
inline const QString Incomplete = QStringLiteral("incomplete");
inline const QString Completed = QStringLiteral("completed");
inline const QString Failed = QStringLiteral("failed");
} // namespace workstate

} // namespace course
