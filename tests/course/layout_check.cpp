// The layout check: every screen of the course on the common device sizes, read part by part.
// A text whose drawn lines leave the screen, pass under a bar or the next strip, or overlap
// another text or a picture's drawn pixels, is a fault. Faults not yet mended are listed in
// data/layout_faults.txt; the check fails on a fault not listed there and on a listed one that
// no longer happens, so that the list only ever shrinks.
#include "CoursePlayer.h"
#include "Harness.h"
#include "IndexMenu.h"
#include "ScreenParts.h"
#include "StageSize.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {
const QString FaultList = QStringLiteral(COURSE_SOURCE_DIR "/tests/course/data/layout_faults.txt");

struct Device {
    const char* name;
    Harness::Pose pose;
    QSize size;
};

const std::vector<Device>& matrix()
{
    using P = Harness::Pose;
    static const std::vector<Device> devices { { "1080x1920", P::Android, { 1080, 1920 } },
        { "1920x1080", P::Android, { 1920, 1080 } }, { "1080x2400", P::Android, { 1080, 2400 } },
        { "2400x1080", P::Android, { 2400, 1080 } }, { "720x1280", P::Android, { 720, 1280 } },
        { "1280x720", P::Android, { 1280, 720 } }, { "768x1024", P::Android, { 768, 1024 } },
        { "1024x768", P::Android, { 1024, 768 } }, { "1536x2048", P::Android, { 1536, 2048 } },
        { "2048x1536", P::Android, { 2048, 1536 } }, { "800x1280", P::Android, { 800, 1280 } },
        { "1280x800", P::Android, { 1280, 800 } }, { "1000x1000", P::Android, { 1000, 1000 } },
        { "640x1136", P::Android, { 640, 1136 } }, { "ios7-768x1024", P::Ios7, { 768, 1024 } },
        { "ios6-320x480", P::Ios6, { 320, 480 } } };
    return devices;
}

// Long enough for any narration and feedback of the course to end, and every step to show.
constexpr double Settle = 120000;

// "SCREEN DEVICE | PART | OTHER": a fault without its boxes, which move with every mend.
QString faultKey(const QString& screen, const QString& device, const QString& fault)
{
    static const QRegularExpression box(QStringLiteral(" \\[[-0-9 ]+\\]"));
    QString bare = fault;
    bare.remove(box);
    return screen + u' ' + device + QStringLiteral(" | ") + bare;
}

QSet<QString> listedFaults()
{
    QSet<QString> listed;
    QFile f(FaultList);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return listed;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            listed.insert(line);
    }
    return listed;
}

QStringList pageIds(const Harness& h, QChar chapter, const QString& type)
{
    QStringList ids;
    for (const QJsonValue v : h.state()[QStringLiteral("index")].toArray()) {
        const QJsonObject e = v.toObject();
        const QString id = e[QStringLiteral("target")].toString();
        if (e[QStringLiteral("type")].toString() == type && id.startsWith(chapter))
            ids << id;
    }
    return ids;
}

QString solution(const Harness& h)
{
    return h.player()
        ->indexMenu()
        ->getCurrentProperty(QStringLiteral("solution"))
        .value_or(QString());
}
} // namespace

class LayoutCheck : public QObject {
    Q_OBJECT

    // Boots each device of the matrix, lets `visit` show the chapter's screens one by one
    // (each read by `look`), and compares what it finds with the list of known faults.
    using Look = std::function<void(const QString& screen)>;
    void check(QChar chapter, const std::function<void(Harness&, const Look&)>& visit)
    {
        const QSet<QString> listed = listedFaults();
        QStringList unlisted, mended;
        QSet<QString> seen;
        for (const Device& d : matrix()) {
            // The inset stays once set for the process: each device starts without it.
            course::StageSize::screenT = 0;
            Harness h;
            h.setDevice(d.pose);
            h.setSize(d.size);
            QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
            h.advance(1000);
            QSet<QString> screens;
            visit(h, [&](const QString& screen) {
                screens.insert(screen);
                // Read at rest: every narration over, so every step and arrow it reveals shows.
                QVERIFY2(h.state()[QStringLiteral("narration")].toString().isEmpty(),
                    qPrintable(screen + QStringLiteral(": the narration still plays")));
                for (const QString& f : layoutFaults(readScreen(h.stage()))) {
                    const QString key = faultKey(screen, QLatin1String(d.name), f);
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    if (!listed.contains(key))
                        unlisted << key + QStringLiteral("   (") + f + u')';
                }
            });
            QVERIFY2(!screens.isEmpty(), "the chapter showed no screen");
            for (const QString& key : listed) {
                const QString screen = key.section(u' ', 0, 0);
                const QString device = key.section(u' ', 1, 1);
                if (screens.contains(screen) && device == QLatin1String(d.name)
                    && !seen.contains(key))
                    mended << key;
            }
        }
        for (const QString& u : unlisted)
            qWarning().noquote() << "fault:" << u;
        for (const QString& m : mended)
            qWarning().noquote() << "listed but no longer seen (drop it from the list):" << m;
        QVERIFY2(unlisted.isEmpty() && mended.isEmpty(),
            qPrintable(QStringLiteral("chapter %1: %2 new layout faults, %3 listed ones mended")
                           .arg(chapter)
                           .arg(unlisted.size())
                           .arg(mended.size())));
    }

    static void show(Harness& h, const QString& id)
    {
        QVERIFY(h.jump(id));
        h.advance(Settle);
    }

    // Every plain page of a chapter, each as it stands once its narration is over.
    static void showEach(Harness& h, const Look& look, QChar chapter)
    {
        for (const QString& id : pageIds(h, chapter, QStringLiteral("normal"))) {
            show(h, id);
            look(id);
        }
    }

private slots:
    void start()
    {
        check(u'0', [](Harness& h, const Look& look) { showEach(h, look, u'0'); });
    }

    void history()
    {
        check(u'1', [](Harness& h, const Look& look) {
            show(h, QStringLiteral("10000"));
            for (int k = 1; k <= 9; ++k) {
                if (k > 1) {
                    QVERIFY2(h.tap(QStringLiteral("screen.navNEXT")), "no next arrow");
                    h.advance(Settle);
                }
                look(QStringLiteral("10000/%1").arg(k));
            }
        });
    }

    void focus()
    {
        check(u'2', [](Harness& h, const Look& look) {
            showEach(h, look, u'2');
            for (const QString& id : pageIds(h, u'2', QStringLiteral("action"))) {
                for (bool right : { true, false }) {
                    show(h, id);
                    const QString good = solution(h);
                    const QString other = good == u"1" ? QStringLiteral("2") : QStringLiteral("1");
                    const QString pick = right ? good : other;
                    QVERIFY2(h.tap(QStringLiteral("action.btn") + pick), qPrintable(id));
                    h.advance(Settle);
                    look(id + (right ? QStringLiteral("/right") : QStringLiteral("/wrong")));
                }
            }
        });
    }

    void quiz()
    {
        check(u'4', [](Harness& h, const Look& look) {
            show(h, QStringLiteral("40000"));
            for (const QString& id : pageIds(h, u'4', QStringLiteral("action"))) {
                show(h, id);
                look(id);
                QVERIFY2(h.tap(QStringLiteral("action.btn") + solution(h)), qPrintable(id));
                h.advance(Settle);
                look(id + QStringLiteral("/answered"));
            }
            showEach(h, look, u'4');
        });
    }

    void catalogue()
    {
        check(u'3', [](Harness& h, const Look& look) {
            show(h, QStringLiteral("30000"));
            look(QStringLiteral("30000"));
            QVERIFY(h.tap(QStringLiteral("TextFilter")));
            QVERIFY(h.type(QStringLiteral("versammlung")));
            QVERIFY(h.pressReturn());
            h.advance(1000);
            look(QStringLiteral("30000/search"));
            QVERIFY(h.tap(QStringLiteral("infoButton")));
            h.advance(1000);
            look(QStringLiteral("30000/overlay"));
        });
    }

    void more()
    {
        check(u'5', [](Harness& h, const Look& look) { showEach(h, look, u'5'); });
    }
};

QTEST_MAIN(LayoutCheck)
#include "layout_check.moc"
