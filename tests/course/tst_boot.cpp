#include "Harness.h"

#include "display/DisplayObject.h"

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
        h.boot();
        const QJsonObject s = h.state();
        QCOMPARE(s["size"].toArray(), (QJsonArray { 768, 1024 }));
        QVERIFY(s["texts"].toArray().contains(QStringLiteral("Artikel 2\rRecht auf Leben")));
        const QImage shot = h.shot();
        QCOMPARE(shot.size(), QSize(768, 1024));
        QVERIFY(shot.pixelColor(60, 60) != QColor(Qt::black)); // the card is drawn
    }

    void tapSlidesTheCardOnTheClock()
    {
        Harness h;
        h.boot();
        auto* card = h.find("example");
        QVERIFY(card);
        QVERIFY(h.tap("example"));
        QCOMPARE(card->y(), 40.0); // nothing moves inside the tap
        h.advance(500);
        QCOMPARE(card->y(), 240.0);
        QVERIFY(!h.tap("nowhere"));
    }

    void resizeReachesTheStage()
    {
        Harness h;
        h.boot();
        h.resize({ 1920, 1080 });
        QCOMPARE(h.state()["size"].toArray(), (QJsonArray { 1920, 1080 }));
        QCOMPARE(h.shot().size(), QSize(1920, 1080));
    }
};

QTEST_MAIN(TestBoot)
#include "tst_boot.moc"
