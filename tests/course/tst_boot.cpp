/*
 * Boots the course at several devices and sizes and checks the state, the picture and the artwork
 * files read so far. Tests drive a Harness with taps and jumps, and take a shot where drawing
 * matters. The artwork library is shared by the whole process, so the test that counts its files
 * empties it first.
 */
#include "Harness.h"

#include "CourseAssets.h"
#include "artwork/ArtworkLibrary.h"
#include "display/DisplayObject.h"

#include <QDir>

#include <QJsonArray>
#include <QTest>

// Boots the course the way the app does and reads it back.
class TestBoot : public QObject {
    Q_OBJECT
private slots:
    void bootsOnEveryDevice_data()
    {
        QTest::addColumn<QString>("device");
        for (const char* d : { "android", "ios6", "ios7", "ios10", "windows", "desktop" })
            QTest::newRow(d) << QString(d);
    }
    void bootsOnEveryDevice()
    {
        QFETCH(QString, device);
        Harness h;
        h.setDevice(*Harness::poseNamed(device));
        h.setSize({ 768, 1024 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        const QJsonObject s = h.state();
        QCOMPARE(s["size"].toArray(), (QJsonArray { 768, 1024 }));
        QCOMPARE(s["page"].toString(), QStringLiteral("00010"));
        QCOMPARE(s["entry"].toInt(), 0);
        // The index must have the same 84 entries on every device.
        QCOMPARE(s["index"].toArray().size(), 84);
        const QImage shot = h.shot();
        QCOMPARE(shot.size(), QSize(768, 1024));
        QCOMPARE(shot.pixelColor(384, 500), QColor(0xf7, 0xf3, 0xea)); // the page's paper
    }

    void startButtonShowsTheMenu()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        QVERIFY(h.tap("button"));
        h.advance(300);
        QCOMPARE(h.state()["page"].toString(), QStringLiteral("00100"));
        // A name that matches no part makes tap return false instead of failing the test.
        QVERIFY(!h.tap("nowhere"));
    }

    void theStartAndTheMenuReadOnlyTheStartArtwork()
    {
        // The rest of the symbol library is read at the first page that needs it, not
        // before the first frame.
        auto& library = stage::ArtworkLibrary::instance();
        // Earlier tests in this process may have read files already, which would spoil the count.
        library.clear();
        const auto all = QDir(course::artworkFolder()).entryList({ "*.json" }, QDir::Files);
        const auto first = course::startArtwork();
        QVERIFY(first.size() < all.size());
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        // The picture forces a draw, so artwork that is needed only for drawing is counted too.
        h.shot();
        QVERIFY(h.tap("button"));
        h.advance(300);
        h.shot();
        QCOMPARE(h.state()["page"].toString(), QStringLiteral("00100"));
        // With 10 files of which 3 belong to the start, 7 would have to be pending here; one file
        // read too early makes it 6.
        QCOMPARE(library.pendingFiles(), int(all.size() - first.size()));
        QVERIFY(h.jump(QStringLiteral("10000")));
        h.advance(300);
        h.shot();
        // One page outside the start set is enough to have all the remaining files read.
        QCOMPARE(library.pendingFiles(), 0);
        QVERIFY(library.errors().empty());
    }

    void resizeReachesTheStage()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.resize({ 1920, 1080 });
        QCOMPARE(h.state()["size"].toArray(), (QJsonArray { 1920, 1080 }));
        QCOMPARE(h.shot().size(), QSize(1920, 1080));
    }
};

QTEST_MAIN(TestBoot)
#include "tst_boot.moc"
