#include "Harness.h"

#include "CoursePlayer.h"
#include "ImprintLinks.h"
#include "PageIds.h"
#include "UrlOpenerDouble.h"
#include "_50105.h"

#include "display/Button.h"
#include "display/TextBox.h"

#include <QByteArray>
#include <QTest>

using namespace course;

namespace {
// This program is built with publisher settings of its own (tests/pages/CMakeLists.txt), as a
// publisher would set them, given here in hex as the build writes them.
QString setting(const char* hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}
const QString Name = setting(OTHER_PUBLISHER_NAME_HEX);
const QString Mail = setting(OTHER_PUBLISHER_MAIL_HEX);
const QString Home = setting(OTHER_PUBLISHER_HOME_HEX);

/// False when the boot fails or the imprint is not shown then.
[[nodiscard]] bool openImprint(Harness& h, QSize size)
{
    h.setSize(size);
    if (!h.boot() || !h.jump(pageid::Imprint))
        return false;
    h.advance(300);
    return h.player()->clipPage() == pageid::Imprint;
}

stage::TextBox* field(Harness& h, const QString& path)
{
    return dynamic_cast<stage::TextBox*>(h.find(path));
}

/// The field `address` in every look of a button.
QList<stage::TextBox*> addressFields(Harness& h, const QString& button)
{
    QList<stage::TextBox*> out;
    auto* b = dynamic_cast<stage::Button*>(h.find(button));
    if (!b)
        return out;
    for (const auto& look : { b->upState(), b->downState() })
        if (auto* c = dynamic_cast<stage::Container*>(look.get()))
            out << c->child<stage::TextBox>(QStringLiteral("address")).get();
    return out;
}

bool fits(const stage::TextBox& t)
{
    const double room = 2 * stage::TextBox::Margin - 0.5;
    return t.textWidth() <= t.boxWidth() - room && t.textHeight() <= t.boxHeight() - room;
}
} // namespace

// The imprint of a build whose publisher settings are not the defaults: it shows them as they
// were set and hands them to the system.
class TestImprintPublisher : public QObject {
    Q_OBJECT
private slots:
    void theSettingsAreNotThePlaceholders()
    {
        // Otherwise the cases below would prove nothing about the settings.
        QVERIFY(!Mail.contains(QStringLiteral("example.org")));
        QVERIFY(!Home.contains(QStringLiteral("example.org")));
        QVERIFY(Name.contains(u'<') && Name.contains(u'&'));
    }

    void theImprintShowsThePublisherAsSet_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone, portrait") << QSize(1080, 1920);
        QTest::newRow("tablet, landscape") << QSize(1024, 768);
    }
    void theImprintShowsThePublisherAsSet()
    {
        QFETCH(QSize, size);
        Harness h;
        QVERIFY2(openImprint(h, size), qPrintable(h.bootProblem()));
        auto* name = field(h, QStringLiteral("impressA.publisher"));
        QVERIFY(name);
        // Shown as written: the angle brackets and the ampersand are text, not markup.
        QCOMPARE(name->text(), Name);
        QVERIFY2(fits(*name), qPrintable(QString::number(name->defaultFormat().size)));
        const struct {
            const char* button;
            QString shown;
        } buttons[] = {
            { "impressA.vokMail", Mail },
            // The home page without its scheme and its closing slash.
            { "impressA.vokHome", QStringLiteral("www.recht-und-wuerde.ch/kurs/emrk") },
        };
        for (const auto& b : buttons) {
            const auto fields = addressFields(h, QLatin1String(b.button));
            QCOMPARE(fields.size(), 2);
            for (auto* f : fields) {
                QVERIFY2(f, b.button);
                QCOMPARE(f->text(), b.shown);
                QVERIFY2(fits(*f), b.button); // a long address is set smaller, never cut
                QVERIFY(f->defaultFormat().size >= ImprintLinks::SmallestSize);
            }
        }
    }

    void theButtonsHandTheSettingsToTheSystem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("mail") << "impressA.vokMail" << QStringLiteral("mailto:") + Mail;
        QTest::newRow("home") << "impressA.vokHome" << Home;
    }
    void theButtonsHandTheSettingsToTheSystem()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        Harness h;
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(button));
        using Opened = doubles::UrlOpenerDouble::Opened;
        QCOMPARE(h.urlOpener().opened(), (QList<Opened> { { address, _50105::NewWindow } }));
    }
};

QTEST_MAIN(TestImprintPublisher)
#include "tst_imprintpublisher.moc"
