#pragma once

#include "display/Clip.h"

namespace course {

/// The imprint's first block: the course and its publisher, with a mail button `vokMail`
/// and a home button `vokHome`. A tap on either raises "VOK_MAIL" or "VOK_HOME" on the
/// block itself; its page decides what to open.
class ImprintLinks : public stage::Clip {
public:
    static inline const QString VokMail = QStringLiteral("VOK_MAIL");
    static inline const QString VokHome = QStringLiteral("VOK_HOME");
    /// The smallest type a long name or address is set in to fit its field.
    static constexpr int SmallestSize = 12;

    ImprintLinks();

    void gotoMail(stage::Event& e);
    void gotoHome(stage::Event& e);

    /// Shows the publisher: its name in the field `publisher`, and on the mail and home
    /// buttons (their field `address`) the addresses they open. Everything is set as plain
    /// text, in smaller type where it would not fit its field.
    void showPublisher(const QString& name, const QString& mailLink, const QString& homeLink);
    /// An address as the buttons show it: without "mailto:" or "http://", "https://", and
    /// without a closing "/".
    static QString shownAddress(const QString& link);
};

} // namespace course
