#include "InternetCheck.h"

#include "device/NetProbe.h"
#include "device/Services.h"

namespace course {

void InternetCheck::testURL(const QString& address)
{
    webAdress = address;
    using stage::device::Services;
    if (!Services::hasCurrent() || !Services::current().netProbe) {
        signal(NoWeb);
        return;
    }
    ++m_pending;
    const std::uint64_t probe = ++m_latest;
    Services::current().netProbe->probe(address, guard(), [this, probe](bool reachable) {
        --m_pending;
        if (probe == m_latest)
            signal(reachable ? WebOk : NoWeb);
    });
}

} // namespace course
