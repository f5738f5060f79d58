/*
 * Checks the sound and the network probe that come out of a loadable services module, with the
 * module in place, with no module at the path, and with one that lacks its entry. A caller hands
 * over a Lifetime guard and a callback, and the answer reaches the callback later. Tests against
 * the real module hold a ClockPump and wait in the event loop. The failure tests call clock.step()
 * by hand, which shows that their answers need one tick and no more. A module that fails still
 * leaves a usable object, one that answers false.
 */
#include "ClockPump.h"
#include "LoopbackServer.h"

#include "device/qt/ModuleServices.h"
#include "events/Lifetime.h"
#include "time/Clock.h"

#include <QFileInfo>
#include <QTest>

#include <optional>

using stage::Clock;
using stage::Lifetime;
using stage::device::LazyNetProbe;
using stage::device::makeModuleSound;

namespace {
const QString Module = QStringLiteral(COURSE_BINARY_DIR "/app/course-services.so");
const QString Missing = QStringLiteral(COURSE_BINARY_DIR "/app/no-such-module.so");
const QString Narration = QStringLiteral(COURSE_BINARY_DIR "/app/content/Audios/20125.mp3");
} // namespace

// The sound and the probe as the app gets them: from the services module, loaded at their
// first use, and a course that goes on without it.
class TestModuleServices : public QObject {
    Q_OBJECT
private slots:
    // Construction leaves the module alone; isMade() has to turn true within the first probe call,
    // before an answer has been waited for.
    void theProbeLoadsTheModuleAtItsFirstProbe()
    {
        Clock clock;
        ClockPump pump(clock);
        LoopbackServer server;
        QVERIFY(server.isListening());
        server.page("/artikel", "<p>Art. 3</p>");
        LazyNetProbe probe(clock, Module);
        QVERIFY(!probe.isMade());
        Lifetime owner;
        std::optional<bool> reachable, missing;
        probe.probe(server.url("/artikel"), owner.guard(), [&](bool r) { reachable = r; });
        QVERIFY(probe.isMade());
        probe.probe(server.url("/weg"), owner.guard(), [&](bool r) { missing = r; });
        server.answer("/weg", { 404, {}, {} });
        // Both are optionals, so this waits for the two answers to be there, whatever they say:
        // missing holding false counts as present.
        QTRY_VERIFY_WITH_TIMEOUT(reachable && missing, 5000);
        QCOMPARE(*reachable, true);
        QCOMPARE(*missing, false);
        QVERIFY(server.requests.contains("HEAD /artikel"));
    }

    void withoutTheModuleEveryAddressIsUnreachable()
    {
        Clock clock;
        LazyNetProbe probe(clock, Missing);
        Lifetime owner, gone;
        QList<bool> answers;
        int late = 0;
        // The warning is required as well as tolerated: QTest fails a test whose ignored message
        // never came.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot load.*no-such-module"));
        probe.probe("https://www.example.org/", owner.guard(), [&](bool r) { answers << r; });
        probe.probe("https://www.example.org/", owner.guard(), [&](bool r) { answers << r; });
        {
            // The guard is taken while shortLived is alive, but shortLived ends at the closing
            // brace, before clock.step() hands out the answers. Without a check of the guard on
            // delivery, late would be 1.
            Lifetime shortLived;
            probe.probe("https://www.example.org/", shortLived.guard(), [&](bool) { ++late; });
        }
        QVERIFY(!probe.isMade());
        QVERIFY(answers.isEmpty()); // never inside the call
        clock.step();
        QCOMPARE(answers, (QList<bool> { false, false }));
        QCOMPARE(late, 0); // its owner died first
    }

    void theSoundOfTheModulePlaysTheNarration()
    {
        QVERIFY2(QFileInfo::exists(Narration), qPrintable(Narration));
        Clock clock;
        ClockPump pump(clock);
        auto sound = makeModuleSound(clock, Module);
        QVERIFY(sound);
        Lifetime owner;
        std::optional<bool> loaded;
        sound->load(Narration, owner.guard(), [&](bool ok) { loaded = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(loaded.has_value(), 10000);
        QCOMPARE(*loaded, true);
    }

    void aModuleWithoutTheEntryIsToldFromOneThatDoesNotLoad()
    {
        Clock clock;
        // This module file does load, so the message has to name the absent entry instead of a
        // load error.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^cannot load the sound of the services module .*course-no-entries"
                               "\\.so - it has no entry stage_device_make_sound$"));
        auto sound = makeModuleSound(clock, QStringLiteral(COURSE_NO_ENTRIES_MODULE));
        QVERIFY(sound);
        Lifetime owner;
        std::optional<bool> loaded;
        sound->load(Narration, owner.guard(), [&](bool ok) { loaded = ok; });
        clock.step();
        // An empty optional differs from one holding false, so this proves both that the report
        // came and what it said.
        QCOMPARE(loaded, std::optional<bool>(false)); // silent, as without the module
    }

    void withoutTheModuleTheCourseGoesOnSilent()
    {
        Clock clock;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot load.*no-such-module"));
        auto sound = makeModuleSound(clock, Missing);
        QVERIFY(sound);
        Lifetime owner;
        QList<bool> reports;
        sound->load(Narration, owner.guard(), [&](bool ok) { reports << ok; });
        QVERIFY(reports.isEmpty()); // never inside the call
        clock.step();
        QCOMPARE(reports, QList<bool> { false });
        // A stop or a newer load drops what was asked before; play does nothing.
        sound->load(Narration, owner.guard(), [&](bool ok) { reports << ok; });
        sound->stop();
        // Reports !ok, so this load's failure adds true where the dropped one would have added
        // false. The list thus grows from { false } to { false, true }; a callback from play would
        // make it three long.
        sound->load(Narration, owner.guard(), [&](bool ok) { reports << !ok; });
        sound->play(owner.guard(), [&] { reports << true; });
        clock.step();
        QCOMPARE(reports, (QList<bool> { false, true }));
        QVERIFY(!sound->isPlaying());
        QCOMPARE(sound->positionMs(), 0.0);
    }
};

QTEST_MAIN(TestModuleServices)
#include "tst_moduleservices.moc"
