#pragma once

#include <QString>

namespace course::publisher {

// The publishing organisation, as the imprint shows it: build settings (COURSE_PUBLISHER_NAME,
// COURSE_PUBLISHER_MAIL, COURSE_PUBLISHER_HOME; see the README), checked when the build is
// configured. Placeholders on a domain reserved for examples until the publisher sets them.

/// The publisher's name, plain text.
QString name();
/// A plain mail address (no "mailto:", no headers).
QString mailAddress();
/// An http or https address.
QString homePage();

} // namespace course::publisher
