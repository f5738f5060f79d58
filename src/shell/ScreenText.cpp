#include "ScreenText.h"

#include "PublisherAddresses.h"

namespace course {

namespace {
// Day and month stay on one line.
const QString Nb = QStringLiteral("\u00A0");
} // namespace

ScreenText::ScreenText()
{
    add(QStringLiteral("web_close"), QStringLiteral("Webseite schliessen"));
    add(QStringLiteral("txt_search"), QStringLiteral("Suche nach Text"));
    add(QStringLiteral("not_found"),
        QStringLiteral(
            "Keine Übereinstimmung gefunden!<br>Löschen Sie den Suchtext, um die "
            "vollständige Liste anzuzeigen, oder geben Sie einen neuen Suchbegriff ein."));

    // The convention's title block, publication data and preamble, in the wording of the
    // Swiss classified compilation (SR 0.101).
    add(QStringLiteral("info_part0a"), QStringLiteral("0.101"));
    add(QStringLiteral("info_part0b"),
        QStringLiteral("Übersetzung aus dem englischen und französischen Originaltext"));
    add(QStringLiteral("info_part1"),
        QStringLiteral("Konvention<br>zum Schutze der Menschenrechte<br>und Grundfreiheiten"));
    add(QStringLiteral("info_part2a"),
        QStringLiteral("Abgeschlossen in Rom am 4.") + Nb + QStringLiteral("November 1950"));
    add(QStringLiteral("info_part2b"),
        QStringLiteral("Von der Bundesversammlung genehmigt am 3.") + Nb
            + QStringLiteral("Oktober 1974"));
    add(QStringLiteral("info_part2c"),
        QStringLiteral("Schweizerische Ratifikationsurkunde hinterlegt am 28.") + Nb
            + QStringLiteral("November 1974"));
    add(QStringLiteral("info_part2d"),
        QStringLiteral("In Kraft getreten für die Schweiz am 28.") + Nb
            + QStringLiteral("November 1974"));
    // The articles are those of the consolidation of 16 September 2022; the preamble's sixth
    // recital, added by Protocol No. 15, is missing from every copy of the Swiss wording at
    // hand and is not written from another source: the status line says so.
    add(QStringLiteral("info_part2e"),
        QStringLiteral("(Artikel: Stand am 16.") + Nb
            + QStringLiteral("September 2022; Präambel ohne die mit Protokoll Nr.") + Nb
            + QStringLiteral("15 angefügte Erwägung)"));
    add(QStringLiteral("info_part3"),
        QStringLiteral("Die Unterzeichnerregierungen, Mitglieder des Europarats –"));
    add(QStringLiteral("info_part4"),
        QStringLiteral("in Anbetracht der Allgemeinen Erklärung der Menschenrechte, die am 10.")
            + Nb
            + QStringLiteral("Dezember 1948 von der Generalversammlung der Vereinten Nationen "
                             "verkündet worden ist;"));
    add(QStringLiteral("info_part5"),
        QStringLiteral(
            "in der Erwägung, dass diese Erklärung bezweckt, die universelle und wirksame "
            "Anerkennung und Einhaltung der in ihr aufgeführten Rechte zu gewährleisten;"));
    add(QStringLiteral("info_part6"),
        QStringLiteral(
            "in der Erwägung, dass es das Ziel des Europarats ist, eine engere Verbindung zwischen "
            "seinen Mitgliedern herzustellen, und dass eines der Mittel zur Erreichung dieses "
            "Zieles die Wahrung und Fortentwicklung der Menschenrechte und Grundfreiheiten ist;"));
    add(QStringLiteral("info_part7"),
        QStringLiteral(
            "in Bekräftigung ihres tiefen Glaubens an diese Grundfreiheiten, welche die Grundlage "
            "von Gerechtigkeit und Frieden in der Welt bilden und die am besten durch eine "
            "wahrhaft demokratische politische Ordnung sowie durch ein gemeinsames Verständnis "
            "und eine gemeinsame Achtung der diesen Grundfreiheiten zugrunde liegenden "
            "Menschenrechte gesichert werden;"));
    add(QStringLiteral("info_part8"),
        QStringLiteral(
            "entschlossen, als Regierungen europäischer Staaten, die vom gleichen Geist beseelt "
            "sind und ein gemeinsames Erbe an politischen Überlieferungen, Idealen,"));
    add(QStringLiteral("info_part9"),
        QStringLiteral(
            "Achtung der Freiheit und Rechtsstaatlichkeit besitzen, die ersten Schritte auf dem "
            "Weg "
            "zu einer kollektiven Garantie bestimmter in der Allgemeinen Erklärung aufgeführter "
            "Rechte zu unternehmen –"));
    add(QStringLiteral("info_part10"), QStringLiteral("haben folgendes vereinbart:"));
    add(QStringLiteral("info_part11"), QStringLiteral("(Art. 1–59)"));

    // The publisher's addresses, build settings checked when the build is configured: a plain
    // mail address and an http or https address.
    add(QStringLiteral("vok_mail"), QStringLiteral("mailto:") + publisher::mailAddress());
    add(QStringLiteral("vok_home"), publisher::homePage());
    // The convention's text on an outside site, and the federal foreign ministry's page on
    // international humanitarian law.
    add(QStringLiteral("link1"),
        QStringLiteral("https://lawbrary.ch/gesetz/0_101/EMRK/v2022.09/de/"
                       "konvention-zum-schutze-der-menschenrechte-und-grundfreiheiten/"));
    add(QStringLiteral("link2"),
        QStringLiteral("https://www.eda.admin.ch/eda/de/home/aussenpolitik/voelkerrecht/"
                       "humanitaeres-voelkerrecht.html"));
    add(QStringLiteral("nav_zoomed"),
        QStringLiteral(
            "Die Ansicht ist vergrössert. Schieben Sie sie mit zwei Fingern gleichzeitig."));
}

void ScreenText::add(const QString& key, const QString& text)
{
    m_texts.insert(key, text);
    m_order << key;
}

QString ScreenText::getString(const QString& key) const
{
    auto it = m_texts.find(key);
    return it == m_texts.end() ? QString() : *it;
}

QStringList ScreenText::getArray(const QString& prefix, int count) const
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << m_texts.value(prefix + QString::number(i), QStringLiteral(""));
    return out;
}

} // namespace course
