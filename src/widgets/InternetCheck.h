#pragma once

#include "events/Object.h"

#include <QString>

#include <cstdint>

namespace course {

/// The reachability probe of a page's outside links. `testURL` starts a probe and returns at
/// once; its answer comes later as "WEB_OK" or "NO_WEB" on this object. Probes run side by
/// side and are never stopped by a newer one, but only the latest one's answer is raised:
/// the learner's last tap is the one that counts, and an earlier tap's answer, early or
/// late, would open a view nobody asked for any more. `forget` makes the answer still
/// awaited count for nothing, too. A probe still under way when its `InternetCheck` is
/// dropped (with its page) answers nobody.
class InternetCheck : public stage::Object {
public:
    static inline const QString WebOk = QStringLiteral("WEB_OK");
    static inline const QString NoWeb = QStringLiteral("NO_WEB");

    void testURL(const QString& address);
    const QString& checkedURL() const { return webAdress; }
    /// The answers still awaited raise nothing when they come.
    void forget() { ++m_latest; }
    /// Probes asked for whose answer has not come yet.
    int pending() const { return m_pending; }

private:
    QString webAdress;
    int m_pending = 0;
    std::uint64_t m_latest = 0; ///< the number of the probe whose answer counts
};

} // namespace course
