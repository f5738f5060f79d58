// The parts of a screen as the layout check reads them, on a page of known parts: which
// placements are faults and which are meant.
#include "CoursePage.h"
#include "CoursePlayer.h"
#include "DriverScript.h"
#include "Harness.h"
#include "ScreenParts.h"

#include "display/Container.h"
#include "display/Picture.h"
#include "display/TextBox.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestScreenParts : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_png;

    static std::shared_ptr<stage::TextBox> word(const QString& name, double x, double y)
    {
        auto t = std::make_shared<stage::TextBox>();
        t->setName(name);
        stage::TextFormat f;
        f.size = 30;
        t->setDefaultFormat(f);
        t->setAutoSize(stage::AutoSize::Left);
        t->setText(QStringLiteral("Wort"));
        t->setPosition(x, y);
        return t;
    }

private slots:
    // A 200 x 200 picture drawn only in its top-left and bottom-right quarters.
    void initTestCase()
    {
        QImage img(200, 200, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.fillRect(0, 0, 100, 100, Qt::red);
            p.fillRect(100, 100, 100, 100, Qt::red);
        }
        m_png = m_dir.filePath("quarter.png");
        QVERIFY(img.save(m_png));
    }

    void placementsThatAreFaultsAndThatAreNot_data()
    {
        QTest::addColumn<QPointF>("at"); // where the text goes, in display pixels
        QTest::addColumn<bool>("underText"); // whether the picture is a backdrop
        QTest::addColumn<QString>("fault"); // what the check says; empty: nothing
        // The picture lies at (300, 600); its top-right quarter, 400..500 x 600..700, is bare.
        QTest::newRow("on the drawn pixels")
            << QPointF(310, 620) << false << "overlaps picture root.screen.topic.-.fixture.pict";
        QTest::newRow("on a backdrop") << QPointF(310, 620) << true << "";
        QTest::newRow("on the bare quarter") << QPointF(420, 620) << false << "";
        QTest::newRow("on the other text")
            << QPointF(105, 905) << false << "overlaps text root.screen.topic.-.fixture.probe";
        QTest::newRow("over the right edge") << QPointF(1040, 1000) << false << "leaves the screen";
        QTest::newRow("wholly below the screen")
            << QPointF(500, 1950) << false << "leaves the screen";
        QTest::newRow("beside the screen, as a paged neighbour")
            << QPointF(1100, 1000) << false << "";
        QTest::newRow("under the head bar") << QPointF(500, 5) << false << "under headShape";
        QTest::newRow("under the foot bar") << QPointF(500, 1800) << false << "under footShape";
        QTest::newRow("in the clear") << QPointF(500, 1200) << false << "";
    }
    void placementsThatAreFaultsAndThatAreNot()
    {
        QFETCH(QPointF, at);
        QFETCH(bool, underText);
        QFETCH(QString, fault);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(100);
        // A bare page: the check then sees only the fixture and the bars.
        QVERIFY(h.jump(QStringLiteral("30000")));
        h.advance(2000);
        course::CoursePage* page = h.player()->movie();
        QVERIFY(page);
        page->removeChildren();
        auto fixture = std::make_shared<stage::Container>();
        fixture->setName(QStringLiteral("fixture"));
        auto pict = std::make_shared<stage::Picture>();
        QVERIFY(pict->load(m_png));
        pict->setName(QStringLiteral("pict"));
        pict->setUnderText(underText);
        pict->setPosition(300, 600);
        fixture->addChild(pict);
        fixture->addChild(word(QStringLiteral("other"), 100, 900));
        // The page's origin is the display's: the probe is placed in display pixels.
        const QPointF origin = page->localToGlobal({ 0, 0 });
        fixture->addChild(word(QStringLiteral("probe"), at.x() - origin.x(), at.y() - origin.y()));
        page->addChild(fixture);

        const ScreenLayout screen = readScreen(h.stage());
        const QStringList faults = layoutFaults(screen).filter(QStringLiteral("probe"));
        if (fault.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        } else {
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults[0].contains(fault), qPrintable(faults[0]));
        }
    }

    // The picture's box is its drawn pixels, not its artwork rectangle; a text's box its
    // drawn line; the driver prints both as the check reads them.
    void partsPrintDrawnBoxes()
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        DriverScript d(o, e);
        QVERIFY(d.runLine(QStringLiteral("boot"), 1));
        Harness& h = d.harness();
        h.advance(100);
        QVERIFY(h.jump(QStringLiteral("30000")));
        h.advance(2000);
        course::CoursePage* page = h.player()->movie();
        page->removeChildren();
        auto pict = std::make_shared<stage::Picture>();
        QVERIFY(pict->load(m_png));
        pict->setName(QStringLiteral("pict"));
        pict->setScale(0.5);
        pict->setPosition(40, 400 - page->localToGlobal({ 0, 0 }).y());
        page->addChild(pict);
        QVERIFY(d.runLine(QStringLiteral("parts"), 2));
        o.flush();
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains(QStringLiteral("picture root.screen.topic.-.pict 40 400 100 100")),
            qPrintable(out));
        const QStringList title = lines.filter(QStringLiteral("text root.screen.chaptTitle."));
        QCOMPARE(title.size(), 1);
        const QStringList box = title[0].split(u' ').mid(2);
        QCOMPARE(box.size(), 4);
        // The title's drawn line, narrower and lower than its box in the bar.
        const QRectF titleBox = h.player()->chaptTitle()->getBounds(nullptr);
        QVERIFY(box[2].toDouble() > 0 && box[2].toDouble() < titleBox.width());
        QVERIFY(lines.contains(
            QStringLiteral("button root.screen.navHOME %1 %2 %3 %4")
                .arg(h.find("navHOME")->getBounds(nullptr).toAlignedRect().x())
                .arg(h.find("navHOME")->getBounds(nullptr).toAlignedRect().y())
                .arg(h.find("navHOME")->getBounds(nullptr).toAlignedRect().width())
                .arg(h.find("navHOME")->getBounds(nullptr).toAlignedRect().height())));
    }
};

QTEST_MAIN(TestScreenParts)
#include "tst_screenparts.moc"
