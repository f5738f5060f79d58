#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace course {

/// The fixed texts the course shows outside its page artwork, and its outbound links: the
/// web view's close label, the search hint and no-hit message, the convention's title block
/// and preamble, the zoom hint, the links and the imprint's addresses. Each user makes its
/// own instance.
class ScreenText {
public:
    ScreenText();

    /// The text under a key (matched exactly, case included); a null QString for an unknown key.
    QString getString(const QString& key) const;
    /// The texts of prefix + "1" .. prefix + n; an empty entry where a key is missing.
    QStringList getArray(const QString& prefix, int count) const;

    /// The keys in the order the table holds them.
    const QStringList& keys() const { return m_order; }

private:
    void add(const QString& key, const QString& text);
    QHash<QString, QString> m_texts;
    QStringList m_order;
};

} // namespace course
