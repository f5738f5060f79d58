#include "FocusFixtures.h"

#include "FocusInfoPage.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "RealSound.h"

#include <QFileInfo>
#include <QTest>

using namespace course;
using namespace course::focus;

// The focus info page on the narration the build made, played for real through the Qt sound
// service on GStreamer: each cue shows one more step as it passes, and the end shows the arrow.
class TestFocusNarration : public QObject {
    Q_OBJECT
private slots:
    void builtNarrationOf20125RevealsItsSteps()
    {
        QVERIFY2(QFileInfo::exists(BuiltContent + "Audios/20125.mp3"),
            "no narration for 20125 (the build target \"narration\" makes it)");
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        focusfix::ensurePageArtwork();
        RealSound real(h, BuiltContent);
        AudioManager* speaker = h.player()->speaker();
        h.jump("20125");
        // Heard after the player's relay, which the jump hooked: by then the page shows as
        // many steps as cues have passed.
        QList<int> shownAtCue;
        stage::Object ear;
        speaker->addEventListener(AudioManager::CuePoint, &ear, "cue", [&](stage::Event&) {
            auto* page = dynamic_cast<FocusInfoPage*>(h.player()->movie());
            int shown = 0;
            for (const auto& b : page->child<stage::Container>("txt_")->children())
                shown += b->visible() ? 1 : 0;
            shownAtCue << shown;
        });
        auto* page = dynamic_cast<FocusInfoPage*>(h.player()->movie());
        QVERIFY(page);
        QCOMPARE(page->steps(), 3u);
        QVERIFY(!h.player()->part("navNEXT")->visible());
        QTRY_VERIFY_WITH_TIMEOUT(h.player()->part("navNEXT")->visible(), 90000);
        real.pump.stop();
        QCOMPARE(shownAtCue, (QList<int> { 1, 2, 3 }));
        QCOMPARE(page->cuesDone, 3u);
        QVERIFY(h.player()->navigationFlag("navNEXT"));
    }
};

QTEST_MAIN(TestFocusNarration)
#include "tst_focusnarration.moc"
