#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace course {

/// What an index entry is.
enum class EntryType {
    Group, ///< a chapter or topic, not a page
    Normal, ///< a page that counts as done once shown
    Action, ///< an answer page: done when answered
    Addon, ///< an extra page, skipped by next and previous
    Build, ///< a page that builds up in steps, one a tap of the next strip
};

/// The learner's work state of an entry; a group's is rolled up from its members.
enum class WorkState { Unknown, Incomplete, Completed, Failed };

/// The texts the index uses for both ("group", "completed"...). These four functions are the
/// only place where a type or a state is spelt: everything else compares the enums.
QString toText(EntryType type);
QString toText(WorkState state);
/// Absent for a text that names no type or state.
std::optional<EntryType> entryTypeFromText(const QString& text);
std::optional<WorkState> workStateFromText(const QString& text);

/// Completed or failed: nothing more to do on the entry.
inline bool finished(WorkState s)
{
    return s == WorkState::Completed || s == WorkState::Failed;
}

/// One record of the course index: a page or a group. Pages and groups share the record;
/// fields a record lacks (a page's `tree`, a normal page's `solution`) are absent, not empty.
struct IndexEntry {
    QString target {}; ///< page id, or group id ("1", "201", "400")
    bool audio = false; ///< the page is narrated
    QString label {}; ///< menu text
    std::optional<QString> solution {}; ///< the right answer button, answer pages only
    std::optional<QString> feedback {}; ///< the feedback narration, focus questions only
    bool required = false;
    std::uint32_t level = 0; ///< depth in the index tree, 0 to 2
    EntryType type = EntryType::Normal;
    WorkState status = WorkState::Unknown;
    std::optional<bool> tree {}; ///< groups only: open in the index panel
    std::optional<bool> current {}; ///< groups only: encloses the current entry

    bool isGroup() const { return type == EntryType::Group; }
};

/// The one index list, shared by every holder, so a status written by any is seen by all.
using IndexList = std::vector<IndexEntry>;
using IndexListPtr = std::shared_ptr<IndexList>;

} // namespace course
