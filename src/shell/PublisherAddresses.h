#pragma once

#include <QString>

namespace course::publisher {

// The publishing organisation's addresses, shown by the imprint. Placeholders on a domain
// reserved for examples until the publisher gives its own: change them here and nowhere else.
inline const QString MailLink = QStringLiteral("mailto:emrk-app@example.org");
inline const QString HomePage = QStringLiteral("https://www.example.org/");

} // namespace course::publisher
