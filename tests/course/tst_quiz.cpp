#include "Harness.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"

#include "ShellPrinting.h"
#include <QJsonArray>
#include <QJsonObject>

#include <QTest>

using namespace course;

namespace {
void next(Harness& h)
{
    h.player()->jumpNextIndex();
    h.advance(800);
}
} // namespace

// A quiz run through the course: drawn, walked, left, resumed, ended and drawn anew.
class TestQuiz : public QObject {
    Q_OBJECT
private slots:
    void runFromTheBarButton()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        double r = 0.0;
        h.player()->setRandomSource([&r] { return r; }); // always the first candidate left
        h.jump("00100");
        h.advance(300);
        QVERIFY(h.tap("screen.navQUIZ"));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("40100"));
        const QStringList pool = h.player()->quiz().quizPool;
        QCOMPARE(pool,
            (QStringList { "40100", "40200", "40300", "40400", "40500", "40600", "40700", "40800",
                "40900", "41000", "45000" }));
        h.advance(300);
        QVERIFY(
            !h.state()["nav"].toObject()["navPREV"].toBool()); // no step back on the first question
        next(h);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("40200"));
        QCOMPARE(h.player()->quizNumb(), 1u);
        QVERIFY(h.state()["nav"].toObject()["navPREV"].toBool());
        h.swipe(1); // back within the pool, sliding in from the left
        QCOMPARE(h.player()->clipPage(), QStringLiteral("40100"));
        QCOMPARE(h.player()->topic()->getChildAt(1)->x(), -1080.0);
    }

    void leavingAndResumingKeepsTheRun()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("40000");
        h.advance(300);
        QVERIFY(!h.state()["page"].toString().isEmpty());
        QVERIFY(h.player()->clipPage() != "40000"); // "40000" is no page: it starts the quiz
        QCOMPARE(h.player()->lastPage(), QStringLiteral("00010"));
        next(h);
        next(h);
        next(h); // on the fourth question
        const QString fourth = h.player()->clipPage();
        const QStringList pool = h.player()->quiz().quizPool;
        QVERIFY(h.tap("screen.navFOCU"));
        h.advance(300);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20000"));
        QVERIFY(h.tap("screen.navQUIZ"));
        QCOMPARE(h.player()->clipPage(), fourth);
        QCOMPARE(h.player()->quiz().quizPool, pool);
        QCOMPARE(h.player()->quizNumb(), 3u);
    }

    void scoreCountsTheCurrentRunAndRetryDrawsAnew()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("40000");
        h.advance(300);
        int right = 0;
        for (int i = 0; i < 10; ++i) {
            // Answer as a question page does: right on the even questions.
            h.player()->indexMenu()->setWorkState(
                i % 2 == 0 ? WorkState::Completed : WorkState::Failed);
            right += i % 2 == 0;
            next(h);
        }
        QCOMPARE(h.player()->clipPage(), QStringLiteral("45000"));
        QCOMPARE(h.player()->scorePoints(), uint(right));
        QVERIFY(h.player()->quiz().quizDone);
        QVERIFY(!h.state()["nav"].toObject()["navPREV"].toBool());
        QVERIFY(h.state()["nav"].toObject()["navQUIZ"].toBool()); // enabled on the score page
        next(h); // past the score page: the menu
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
        h.player()->startQuiz(); // a retry: a new draw forgets the answers
        QCOMPARE(h.player()->scorePoints(), 0u);
        QCOMPARE(h.player()->quizNumb(), 0u);
        int unknown = 0;
        for (const QJsonValue& v : h.state()["index"].toArray()) {
            const QJsonObject e = v.toObject();
            if (e["target"].toString().startsWith("40") || e["target"].toString().startsWith("41"))
                unknown += e["status"].toString() == "unknown";
        }
        QCOMPARE(unknown, 14); // the first question of the new run is being shown
    }

    void lastAnswerDecides()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("40000");
        h.advance(300);
        h.player()->indexMenu()->setWorkState(WorkState::Failed);
        next(h);
        h.player()->jumpPrevIndex();
        h.advance(800);
        QCOMPARE(h.player()->quizNumb(), 0u);
        h.player()->indexMenu()->setWorkState(WorkState::Completed);
        QCOMPARE(h.player()->scorePoints(), 1u);
    }
};

QTEST_MAIN(TestQuiz)
#include "tst_quiz.moc"
