#pragma once

#include "IndexEntry.h"

namespace course {

/// The course index as the table writes it: 84 records in a fixed order, whose kind and
/// tree level are read from the way each row is written (a kind prefix on the target, one
/// leading blank per level on the label).
class MenuStructure {
public:
    MenuStructure();

    /// The same list object on every call.
    IndexListPtr getIndexList() const { return m_indexList; }

private:
    void derive();
    IndexListPtr m_indexList;
};

} // namespace course
