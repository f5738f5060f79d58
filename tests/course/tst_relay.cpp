#include "Harness.h"
#include "RecordingPage.h"

#include "AudioManager.h"
#include "CoursePlayer.h"

#include "CourseAssets.h"
#include "SoundDouble.h"
#include "display/Container.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace course;

namespace {
QString audioFile(const QString& id)
{
    return contentFolder() + "/Audios/" + id + ".mp3";
}
} // namespace

// The narration of the course through the player's relay: what reaches the page shown, in
// what order, and when the bars are freed.
class TestRelay : public QObject {
    Q_OBJECT
private slots:
    void narratedPageGetsItsCuesAndItsEnd()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20125" }, &log);
        h.sound().setDurationMs(audioFile("20125"), 30000); // cues 7964, 15766, 26284
        h.jump("20125");
        h.advance(1000);
        QVERIFY(h.state()["nav"].toObject()["navHOME"].toBool());
        QCOMPARE(h.state()["narration"].toString(), QStringLiteral("20125"));
        h.advance(9000);
        QCOMPARE(log.count("20125:CUE_POINT"), 1);
        QCOMPARE(h.state()["cues"].toInt(), 1);
        h.advance(25000);
        QCOMPARE(log.count("20125:CUE_POINT"), 3);
        QCOMPARE(log.last(), QStringLiteral("20125:AUDIO_STOP"));
        QCOMPARE(h.state()["narration"].toString(), QString());
    }

    void endOfNarrationFreesTheBars()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.sound().setDurationMs(audioFile("20105"), 100); // ends before the slide
        h.jump("20100");
        h.advance(800);
        h.player()->jumpNextIndex();
        h.advance(300);
        // The short narration has ended inside the slide and freed the bars at once.
        QVERIFY(h.state()["nav"].toObject()["navHOME"].toBool());
        QCOMPARE(h.player()->topic()->numChildren(), 2);
    }

    void jumpDuringANarration()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20105", "20110" }, &log);
        h.jump("20105");
        h.advance(2000);
        log.clear();
        h.player()->jumpNextIndex();
        // The old page hears the stop before it is left; the new page hears nothing of it.
        QCOMPARE(log.mid(0, 2), (QStringList { "20105:AUDIO_STOP", "20105:MEDIA_STOP" }));
        QVERIFY(!log.contains("20110:AUDIO_STOP"));
        const QJsonObject nav = h.state()["nav"].toObject();
        for (auto it = nav.begin(); it != nav.end(); ++it)
            QVERIFY2(!it.value().toBool(), qPrintable(it.key())); // everything off during the slide
        QCOMPARE(h.state()["narration"].toString(), QStringLiteral("20110"));
    }

    void feedbackWhileThePageNarrationPlays()
    {
        // The page hears the end of the interrupted narration inside the call; a handler it
        // hooks right after the call hears only the end of the feedback.
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20115" }, &log);
        h.sound().setDurationMs(audioFile("20120"), 3000);
        h.jump("20115");
        h.advance(2000);
        log.clear();
        h.player()->playAudio("20120");
        QCOMPARE(log, QStringList { "20115:AUDIO_STOP" });
        int feedbackEnds = 0;
        stage::Object owner;
        h.player()->speaker()->addEventListener(
            AudioManager::AudioStop, &owner, "fb", [&](stage::Event&) { ++feedbackEnds; });
        h.advance(5000);
        QCOMPARE(feedbackEnds, 1);
        QCOMPARE(log.count("20115:AUDIO_STOP"), 2);
    }

    void missingNarrationFileCountsAsItsEnd()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20110" }, &log);
        h.sound().setMissing(audioFile("20110"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*20110.*"));
        h.jump("20110");
        QVERIFY(!log.contains("20110:AUDIO_STOP")); // never inside the jump
        h.advance(100);
        QCOMPARE(log.count("20110:AUDIO_STOP"), 1);
        h.advance(300);
        QVERIFY(h.state()["nav"].toObject()["navHOME"].toBool());
    }

    void aNarrationThatFailsLeavesTheStepsAsItsEndWould_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("cues");
        const AudioManager narration;
        for (const CueTable& table : narration.audioList())
            QTest::newRow(qPrintable(table.audio)) << table.audio << int(table.cues.size());
    }
    void aNarrationThatFailsLeavesTheStepsAsItsEndWould()
    {
        QFETCH(QString, id);
        QFETCH(int, cues);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.sound().setMissing(audioFile(id));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*" + id + ".*"));
        h.jump(id);
        h.advance(1000);
        // Every step shown, one a frame, and only then the arrow.
        QCOMPARE(h.state()["cues"].toInt(), cues);
        auto steps = h.player()->movie()->child<stage::Container>(QStringLiteral("txt_"));
        QVERIFY(steps);
        QCOMPARE(steps->numChildren(), cues);
        for (const auto& step : steps->children())
            QVERIFY2(step->visible(), qPrintable(step->name()));
        QVERIFY(h.player()->navigationFlag(QStringLiteral("navNEXT")));
        QVERIFY(h.player()->part(QStringLiteral("navNEXT"))->visible());
        QCOMPARE(h.state()["narration"].toString(), QString());
    }

    void aFailedNarrationRaisesItsCuesOneAFrameThenItsEnd()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20125" }, &log); // three cues
        h.sound().setMissing(audioFile("20125"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*20125.*"));
        h.jump("20125");
        log.clear();
        for (int frame = 0; frame < 10; ++frame)
            h.advance(16);
        QCOMPARE(log.filter("20125:").filter(QRegularExpression("CUE_POINT|AUDIO_STOP")),
            (QStringList {
                "20125:CUE_POINT", "20125:CUE_POINT", "20125:CUE_POINT", "20125:AUDIO_STOP" }));
    }

    void aFeedbackThatFailsShowsTheArrow()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.sound().setMissing(audioFile("20915"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*20915.*"));
        h.jump("20910");
        h.advance(1000);
        QVERIFY(h.tap(QStringLiteral("action.btn2")));
        QCOMPARE(h.state()["narration"].toString(), QStringLiteral("20915"));
        h.advance(100);
        QCOMPARE(h.state()["narration"].toString(), QString());
        QVERIFY(h.player()->part(QStringLiteral("navNEXT"))->visible());
    }

    void stopAfterTheEndReachesNoPage()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20105" }, &log);
        h.sound().setDurationMs(audioFile("20105"), 500);
        h.jump("20105");
        h.advance(1500);
        QCOMPARE(log.count("20105:AUDIO_STOP"), 1);
        h.player()->speaker()->stopAudio(); // the relay unhooked at the end
        QCOMPARE(log.count("20105:AUDIO_STOP"), 1);
    }
};

QTEST_MAIN(TestRelay)
#include "tst_relay.moc"
