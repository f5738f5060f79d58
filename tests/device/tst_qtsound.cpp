/*
 * Plays real mp3 files through QtSound and checks its load reports, positions, end reports and
 * silence after a stop or its destruction. The set-up makes one short mp3 that the tests share;
 * where the tools for it are lacking, the tests that need it are skipped, not failed. Each test
 * builds its own clock, pump and sound, in that order, so that the sound goes before the clock it
 * was given. Load and play take an owner's guard and a callback, which runs from the event loop
 * that the tests wait in.
 */
#include "ClockPump.h"
#include "FolderRights.h"

#include "device/qt/QtSound.h"
#include "events/Object.h"
#include "time/Clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using stage::Clock;
using stage::Object;
using stage::device::QtSound;

namespace {
// Length asked of sox, and the base of the time limits in playsAFileToItsEndInRealTime.
constexpr int GeneratedMs = 1200;
constexpr int Patience = 15000; // ms: generous, for a loaded machine

// True only if the program started, ended within 30 seconds, did not crash and returned 0. The
// exit status is asked before the code because the code means nothing after a crash.
bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// A short mp3: a tone of known length with sox, else a spoken phrase with espeak-ng.
/// Returns the reason when it cannot be made.
QString makeMp3(const QString& dir, const QString& mp3)
{
    const QString lame = QStandardPaths::findExecutable("lame");
    const QString sox = QStandardPaths::findExecutable("sox");
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    // An mp3 needs lame and one of the two sources of a wav. Past this check, an empty sox means
    // that espeak is there, which the choice below relies on.
    if (lame.isEmpty() || (sox.isEmpty() && espeak.isEmpty()))
        return "needs lame and sox or espeak-ng to make a test mp3 (./dev setup installs them)";
    const QString wav = dir + "/tone.wav";
    // Sox takes the length in seconds: 1200 / 1000.0 gives "1.2".
    const bool made = !sox.isEmpty()
        ? run(sox,
            { "-n", "-r", "44100", "-c", "1", wav, "synth", QString::number(GeneratedMs / 1000.0),
                "sine", "440" })
        : run(espeak, { "-v", "de", "-w", wav, "Guten Tag, liebe Lernende." });
    if (!made || !run(lame, { "--quiet", wav, mp3 }))
        return "could not make a test mp3 with " + (sox.isEmpty() ? espeak : sox) + " and lame";
    // Empty stands for success; any other text is the reason shown when tests are skipped.
    return QString();
}
} // namespace

class TestQtSound : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_mp3;
    // Why there is no test mp3, empty when there is one; set once in initTestCase and read by init
    // before each test.
    QString m_cannotMake;

    /// Loads and waits for the report.
    bool loadAndWait(QtSound& sound, const QString& path, const Object& owner)
    {
        std::optional<bool> loaded;
        sound.load(path, owner.guard(), [&](bool ok) { loaded = ok; });
        // A report inside the call breaks the contract, so it counts as a failure even if the file
        // did load.
        if (loaded)
            return false; // reported inside the call
        QElapsedTimer t;
        t.start();
        // A loop by hand, because the QTRY macros leave with a bare return, which a function
        // returning bool cannot do.
        while (!loaded && t.elapsed() < Patience)
            QTest::qWait(10);
        // No report within the time limit gives false, the same as a failed load.
        return loaded.value_or(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_mp3 = m_dir.filePath("tone.mp3");
        m_cannotMake = makeMp3(m_dir.path(), m_mp3);
    }

    void init()
    {
        // The one test exempted makes its own bad files and needs no mp3. The name is wrapped in a
        // QByteArray so that the text is compared and not two pointers.
        if (!m_cannotMake.isEmpty()
            && QByteArray(QTest::currentTestFunction()) != "aFileThatCannotLoadIsReported")
            QSKIP(qPrintable(m_cannotMake));
    }

    void playsAFileToItsEndInRealTime()
    {
        Clock clock;
        ClockPump pump(clock);
        QtSound sound(clock);
        Object owner;
        std::optional<bool> loaded;
        sound.load(m_mp3, owner.guard(), [&](bool ok) { loaded = ok; });
        QVERIFY(!loaded.has_value());
        QTRY_VERIFY_WITH_TIMEOUT(loaded.has_value(), Patience);
        QVERIFY(*loaded);
        QCOMPARE(sound.positionMs(), 0.0);

        // The position is read on every tick, as the cue watcher does.
        std::set<double> seen;
        // Collects distinct positions in a set. Reports about 100 ms apart would give some 12 over
        // 1200 ms, so the more than 20 asked for below need a position that moves on between
        // reports.
        clock.addTickListener(owner.guard(), &seen, [&] { seen.insert(sound.positionMs()); });
        bool ended = false;
        QElapsedTimer wall;
        wall.start();
        sound.play(owner.guard(), [&] { ended = true; });
        QVERIFY(sound.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(sound.positionMs() > 300, Patience);
        // At 300 ms of 1200 the end must not have been reported yet.
        QVERIFY(!ended);
        QTRY_VERIFY_WITH_TIMEOUT(ended, Patience);
        const qint64 took = wall.elapsed();

        QVERIFY(!sound.isPlaying());
        // At least 960 ms of real time, so a file that is skipped through or ended early is
        // noticed.
        QVERIFY2(took >= GeneratedMs * 0.8, qPrintable(QString("ended after %1 ms").arg(took)));
        // The position stays at the end once the file is over, at 1080 ms or more here; stop() is
        // what takes it back to 0.
        QVERIFY2(sound.positionMs() >= GeneratedMs * 0.9,
            qPrintable(QString("end position %1 ms").arg(sound.positionMs())));
        // Far more steps than the player's own ~100 ms position reports would give.
        QVERIFY2(seen.size() > 20, qPrintable(QString("%1 distinct positions").arg(seen.size())));
    }

    void aFileThatCannotLoadIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // what stands at the path
        // Goes into the expected message unescaped, unlike the name. The ".+" of the text file
        // accepts any reason, while the other rows fix the wording.
        QTest::addColumn<QString>("why"); // what the log says of it, a pattern
        QTest::newRow("no such file") << "missing.mp3"
                                      << "nothing"
                                      << "no such file";
        QTest::newRow("a text posing as mp3") << "text.mp3"
                                              << "text"
                                              << ".+";
        QTest::newRow("a folder") << "folder.mp3"
                                  << "folder"
                                  << "a folder, not a file";
        QTest::newRow("a FIFO") << "fifo.mp3"
                                << "fifo"
                                << "not a plain file";
        QTest::newRow("in a folder that may not be entered")
            << "locked/inside.mp3"
            << "locked"
            << "cannot be reached: Permission denied";
        QTest::newRow("a file that may not be read") << "unreadable.mp3"
                                                     << "unreadable"
                                                     << "cannot be read: Permission denied";
    }
    void aFileThatCannotLoadIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, why);
        // access(2) asks as the real user, whom no file right stops when it is root.
        if (kind == u"unreadable" && ::geteuid() == 0)
            QSKIP("a file's read right does not hold for root");
        const QString path = m_dir.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        if (kind == u"text" || kind == u"unreadable") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no sound in here\n");
            // The content was written through the handle opened before, so only a later opening
            // for reading meets the missing right.
            if (kind == u"unreadable")
                QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == u"fifo") {
            // Opening a FIFO to read waits for a writer, and none comes here; the log has to turn
            // it down for its kind.
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        }
        // For "locked/inside.mp3" this is the folder "locked"; for the other rows it is the
        // temporary folder itself, whose owner rights the guard below merely sets again.
        const QString folder = QFileInfo(path).path();
        // Entered again afterwards, so that the temporary folder can go.
        const auto unlock = qScopeGuard([folder] {
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        if (kind == u"locked") {
            QVERIFY(QDir().mkpath(folder));
            // The file is made before the folder loses its rights, as it could not be made
            // afterwards. It does exist, so the reason logged must be the folder and not a missing
            // file.
            QFile(path).open(QIODevice::WriteOnly);
            // Without the execute right a folder cannot be entered, even by its owner.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner));
        }
        Clock clock;
        ClockPump pump(clock);
        QtSound sound(clock);
        Object owner;
        std::optional<bool> loaded;
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                "cannot load .*" + QRegularExpression::escape(name) + " - " + why + "$"));
        {
            // The path is looked at in the call, before the player is asked to do anything.
            std::optional<FolderRightsHoldForRoot> rights;
            // Set for this row alone and gone at the closing brace, so it covers the load call but
            // not the wait that follows.
            if (kind == u"locked") {
                rights.emplace();
                QVERIFY(rights->holds());
            }
            sound.load(path, owner.guard(), [&](bool ok) { loaded = ok; });
        }
        // Even a path turned down at once is reported later, so callers meet one order of events
        // for good and bad files.
        QVERIFY(!loaded.has_value());
        QTRY_VERIFY_WITH_TIMEOUT(loaded.has_value(), Patience);
        QCOMPARE(*loaded, false);
        int ended = 0;
        sound.play(owner.guard(), [&] { ++ended; });
        // After a failed load there is nothing to play, and play() must not claim otherwise.
        QVERIFY(!sound.isPlaying());
    }

    void theSameFileAgainLoadsAgain()
    {
        Clock clock;
        ClockPump pump(clock);
        QtSound sound(clock);
        Object owner;
        QVERIFY(loadAndWait(sound, m_mp3, owner));
        // The path has not changed, but this load needs a report of its own, or a caller waiting
        // for it would wait forever.
        QVERIFY(loadAndWait(sound, m_mp3, owner));
    }

    // A second sound plays the same file beside the one under test; once it has loaded or
    // ended, the one under test would have too, had its report not been dropped.
    void aStopDropsEveryLateReport_data()
    {
        QTest::addColumn<bool>("whilePlaying");
        QTest::newRow("stopped while loading") << false;
        QTest::newRow("stopped while playing") << true;
    }
    void aStopDropsEveryLateReport()
    {
        QFETCH(bool, whilePlaying);
        Clock clock;
        ClockPump pump(clock);
        QtSound sound(clock);
        QtSound witness(clock);
        Object owner;
        QStringList log;
        if (whilePlaying) {
            QVERIFY(loadAndWait(sound, m_mp3, owner));
            sound.play(owner.guard(), [&] { log << "ended"; });
            // Makes sure that playback is really under way, so that stop() cuts it off in the
            // middle.
            QTRY_VERIFY_WITH_TIMEOUT(sound.positionMs() > 100, Patience);
        } else {
            sound.load(m_mp3, owner.guard(), [&](bool) { log << "loaded"; });
        }
        sound.stop();
        QVERIFY(!sound.isPlaying());
        QCOMPARE(sound.positionMs(), 0.0);
        // The witness starts after the stop and runs through load and end, while the owner stays
        // alive. An empty log is therefore the work of stop() and not of a dead guard or too short
        // a wait.
        QVERIFY(loadAndWait(witness, m_mp3, owner));
        bool witnessEnded = false;
        witness.play(owner.guard(), [&] { witnessEnded = true; });
        QTRY_VERIFY_WITH_TIMEOUT(witnessEnded, Patience);
        QCOMPARE(log, QStringList {});
        sound.play(owner.guard(), [&] { log << "ended"; });
        // Stopping playback keeps the loaded file, so play() starts it again and gives true;
        // stopping a load leaves no file, so it gives false.
        QCOMPARE(sound.isPlaying(), whilePlaying); // a dropped file never starts
    }

    void aDroppedSoundReportsNothing()
    {
        Clock clock;
        ClockPump pump(clock);
        auto sound = std::make_unique<QtSound>(clock);
        QtSound witness(clock);
        Object owner;
        int reports = 0;
        QVERIFY(loadAndWait(*sound, m_mp3, owner));
        sound->play(owner.guard(), [&] { ++reports; });
        QTRY_VERIFY_WITH_TIMEOUT(sound->positionMs() > 100, Patience);
        // Destroyed in the middle of the file with its owner still alive, so the sound itself has
        // to withdraw the end report.
        sound.reset();
        QVERIFY(loadAndWait(witness, m_mp3, owner));
        bool witnessEnded = false;
        witness.play(owner.guard(), [&] { witnessEnded = true; });
        QTRY_VERIFY_WITH_TIMEOUT(witnessEnded, Patience);
        QCOMPARE(reports, 0);
    }
};

QTEST_MAIN(TestQtSound)
#include "tst_qtsound.moc"
