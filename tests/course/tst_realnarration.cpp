#include "Harness.h"
#include "RecordingPage.h"

#include "AudioManager.h"
#include "CoursePlayer.h"

#include "CourseAssets.h"
#include "RealSound.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace course;

// Narrated pages played through the Qt sound service on GStreamer, in real time: a real mp3
// loads, its cues are relayed as the play position passes them, the cues beyond its end never
// come, and its end frees the page.
class TestRealNarration : public QObject {
    Q_OBJECT
private slots:
    // The narration the build made for page 20125: all three cues in order, each when the
    // position has just passed it, then the end.
    void builtNarrationRaisesItsCuesOnTime()
    {
        QVERIFY2(QFileInfo::exists(BuiltContent + "Audios/20125.mp3"),
            "no narration for 20125 (the build target \"narration\" makes it)");
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RealSound real(h, BuiltContent);
        AudioManager* speaker = h.player()->speaker();
        RecordingPage::install({ "20125" }, &log);

        struct Cue {
            std::uint32_t number;
            double positionMs;
            qint64 sinceStartMs;
        };
        std::vector<Cue> cues;
        QElapsedTimer wall;
        qint64 started = -1;
        stage::Object owner;
        speaker->addEventListener(AudioManager::AudioStart, &owner, "start",
            [&](stage::Event&) { started = wall.elapsed(); });
        speaker->addEventListener(AudioManager::CuePoint, &owner, "cue", [&](stage::Event&) {
            cues.push_back(
                { speaker->getCuePoint(), real.sound->positionMs(), wall.elapsed() - started });
        });
        wall.start();
        h.jump("20125");
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("20125:AUDIO_STOP"), 90000);
        real.pump.stop();
        // Where the playback ended and when: what a broken-off playback leaves to look at.
        qInfo("ended at position %.0f ms, %lld ms after the start", real.sound->positionMs(),
            static_cast<long long>(wall.elapsed() - started));

        QCOMPARE(log.filter(QRegularExpression(":(CUE_POINT|AUDIO_STOP)$")),
            QStringList(
                { "20125:CUE_POINT", "20125:CUE_POINT", "20125:CUE_POINT", "20125:AUDIO_STOP" }));
        const QStringList times = speaker->audioList().front().cues;
        QCOMPARE(speaker->audioList().front().audio, QString("20125"));
        QCOMPARE(cues.size(), size_t(times.size()));
        for (size_t i = 0; i < cues.size(); ++i) {
            const double at = times[qsizetype(i)].toDouble();
            qInfo("cue %zu at %.0f ms: raised at position %.0f ms, %lld ms after the start", i + 1,
                at, cues[i].positionMs, static_cast<long long>(cues[i].sinceStartMs));
            QCOMPARE(cues[i].number, std::uint32_t(i + 1));
            // Raised on the first frame after the position passed the cue; the position
            // itself is only read every so often.
            QVERIFY2(cues[i].positionMs >= at && cues[i].positionMs < at + 500,
                qPrintable(QString("cue %1 at %2 ms raised at position %3 ms")
                               .arg(i + 1)
                               .arg(at)
                               .arg(cues[i].positionMs)));
            // And the position runs in real time: the cue comes about its time after the start.
            QVERIFY2(cues[i].sinceStartMs > at - 500 && cues[i].sinceStartMs < at + 3000,
                qPrintable(QString("cue %1 at %2 ms raised %3 ms after the start")
                               .arg(i + 1)
                               .arg(at)
                               .arg(cues[i].sinceStartMs)));
        }
        QCOMPARE(speaker->getCuePoint(), 3u);
        QCOMPARE(speaker->currentAudio(), QString());
    }

    void realMp3PlaysThroughTheRelay()
    {
        const QString lame = QStandardPaths::findExecutable("lame");
        const QString sox = QStandardPaths::findExecutable("sox");
        if (lame.isEmpty() || sox.isEmpty())
            QSKIP("needs sox and lame to make a test mp3 (./dev setup installs them)");
        const QString folder = contentFolder() + "/Audios";
        QDir().mkpath(folder);
        const QString wav = folder + "/20920.wav", mp3 = folder + "/20920.mp3";
        // 4 s: the first cue (3297 ms) falls inside, the others (18018, 23637) beyond the end.
        QCOMPARE(QProcess::execute(
                     sox, { "-n", "-r", "44100", "-c", "1", wav, "synth", "4", "sine", "330" }),
            0);
        QCOMPARE(QProcess::execute(lame, { "--quiet", wav, mp3 }), 0);
        QFile::remove(wav);

        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RealSound real(h);
        RecordingPage::install({ "20920" }, &log);
        h.jump("20920");
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("20920:CUE_POINT"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("20920:AUDIO_STOP"), 15000);
        QCOMPARE(log.count("20920:CUE_POINT"), 1);
        QCOMPARE(h.player()->speaker()->getCuePoint(), 1u);
        real.pump.stop();
        QFile::remove(mp3);
    }
};

QTEST_MAIN(TestRealNarration)
#include "tst_realnarration.moc"
