#include "QuizSteps.h"

#include "QuizPool.h"
#include "QuizScorePage.h"

#include "artwork/ArtworkLibrary.h"
#include "artwork/Registry.h"

#include "PageIds.h"
#include "ShellPrinting.h"
#include "StageSize.h"

#include "display/TextBox.h"

#include <QTest>

using namespace course;
using namespace quizsteps;

namespace {
QuizScorePage* scorePage(const Harness& h)
{
    return dynamic_cast<QuizScorePage*>(h.player()->movie());
}

stage::Clip* comment(const QuizScorePage& page)
{
    auto* score = part(page, "score");
    return score ? part(*score, "feedback") : nullptr;
}

int unknownQuizEntries(const Harness& h)
{
    int n = 0;
    for (const IndexEntry& e : *h.player()->indexList())
        n += QuizPool::isQuizEntry(e) && e.status == WorkState::Unknown;
    return n;
}

// Answers the ten questions of a run, right where `right(i)` says so, and goes on to the
// score page by the next arrow; checks both counters on the way.
template <class Right> int answerRun(Harness& h, Right right)
{
    int points = 0;
    for (int i = 0; i < 10; ++i) {
        h.advance(800);
        auto* page = question(h);
        if (!page)
            return -1;
        QTest::qCompare(
            part(*page, "questNumb")->currentFrame(), i + 1, "questNumb", "", __FILE__, __LINE__);
        QTest::qCompare(part(*page, "scorePnts")->currentFrame(), points + 1, "scorePnts before",
            "", __FILE__, __LINE__);
        tapAnswer(h, *page, right(i) ? 1 : 2 + i % 2);
        points += right(i);
        QTest::qCompare(part(*page, "scorePnts")->currentFrame(), points + 1, "scorePnts after", "",
            __FILE__, __LINE__);
        h.tap(QStringLiteral("screen.navNEXT"));
    }
    h.advance(800);
    return points;
}

// A score page whose artwork draws fewer frames than there are scores: three score frames,
// two comments, and the second comment under another label than "retry".
const char* const ShortScore = R"({ "symbols": {
  "ShortComment": { "frames": [
    { "label": "retry", "parts": [ {"type": "instance", "name": "quiz", "symbol": "QuizRetryButton"} ] },
    { "label": "thanks", "parts": [ {"type": "instance", "name": "quiz", "symbol": "QuizRetryButton"} ] } ] },
  "ShortScoreClip": { "frames": [
    { "parts": [ {"type": "rect", "width": 300, "height": 100, "fill": "#ff0000"},
                 {"type": "instance", "name": "feedback", "symbol": "ShortComment", "y": 100} ] },
    { "parts": [ {"type": "rect", "width": 300, "height": 100, "fill": "#00ff00"},
                 {"type": "instance", "name": "feedback", "symbol": "ShortComment", "y": 100} ] },
    { "parts": [ {"type": "rect", "width": 300, "height": 100, "fill": "#0000ff"},
                 {"type": "instance", "name": "feedback", "symbol": "ShortComment", "y": 100} ] } ] },
  "ShortScorePage": { "parts": [
    {"type": "instance", "name": "pict", "symbol": "QuizScorePicture"},
    {"type": "text", "name": "_tit", "width": 400, "height": 60, "text": "Ergebnis", "format": {"size": 40}},
    {"type": "instance", "name": "score", "symbol": "ShortScoreClip"} ] }
} })";
} // namespace

// A whole quiz run: ten questions to the score page, and every way to a new run.
class TestQuizRun : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QuizAnswerChoice::setRandomSource({}); }

    void aFullRunEndsOnItsScore()
    {
        Harness h;
        QVERIFY2(startQuiz(h, 42), qPrintable(h.bootProblem()));
        const QStringList pool = h.player()->quiz().quizPool;
        const int points = answerRun(h, [](int i) { return i % 3 != 0; });
        QCOMPARE(points, 6);
        QCOMPARE(current(h), QStringLiteral("45000"));
        auto* page = scorePage(h);
        QVERIFY(page);
        QCOMPARE(page->points, 7u);
        QCOMPARE(part(*page, "score")->currentFrame(), 7);
        QCOMPARE(comment(*page)->currentFrame(), 7);
        QCOMPARE(h.player()->scorePoints(), 6u);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(h.player()->indexMenu()->getWorkState(pool[i]),
                i % 3 != 0 ? WorkState::Completed : WorkState::Failed);
        QVERIFY(!h.player()->navigationFlag("navNEXT")); // the run ends here
    }

    void aNewRunFrom_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the retry button") << "quiz";
        QTest::newRow("the quiz bar button") << "screen.navQUIZ";
        QTest::newRow("the chapter icon") << "screen.chaptIcon";
    }
    void aNewRunFrom()
    {
        QFETCH(QString, path);
        Harness h;
        QVERIFY2(startQuiz(h, 3), qPrintable(h.bootProblem()));
        const QStringList first = h.player()->quiz().quizPool;
        QCOMPARE(answerRun(h, [](int) { return true; }), 10);
        QCOMPARE(comment(*scorePage(h))->currentFrame(), 11);
        QVERIFY(h.tap(path));
        h.advance(300);
        const QStringList second = h.player()->quiz().quizPool;
        QVERIFY(second != first);
        QCOMPARE(second.size(), 11);
        QCOMPARE(h.player()->quizNumb(), 0u);
        QVERIFY(!h.player()->quiz().quizDone);
        QCOMPARE(h.player()->scorePoints(), 0u);
        QCOMPARE(unknownQuizEntries(h), 14); // all forgotten; the one shown is open
        auto* page = question(h);
        QVERIFY(page);
        QCOMPARE(current(h), second.first());
        QCOMPARE(part(*page, "scorePnts")->currentFrame(), 1);
        QCOMPARE(part(*page, "questNumb")->currentFrame(), 1);
    }

    void theScorePageShowsEachScore_data()
    {
        QTest::addColumn<int>("right");
        for (int n = 0; n <= 10; ++n)
            QTest::newRow(qPrintable(QStringLiteral("%1 right").arg(n))) << n;
    }
    void theScorePageShowsEachScore()
    {
        QFETCH(int, right);
        Harness h;
        QVERIFY2(startQuiz(h, std::uint32_t(100 + right)), qPrintable(h.bootProblem()));
        QCOMPARE(answerRun(h, [right](int i) { return i < right; }), right);
        auto* page = scorePage(h);
        QVERIFY(page);
        QCOMPARE(part(*page, "score")->currentFrame(), right + 1);
        QCOMPARE(comment(*page)->currentFrame(), right + 1);
        QCOMPARE(comment(*page)->currentLabel(), QuizScorePage::Retry);
        QVERIFY(comment(*page)->getChildByName(QStringLiteral("quiz")));
    }

    void theScorePageLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inset"); // iOS 7: a top inset of 40
        QTest::newRow("phone, portrait") << QSize(1080, 1920) << false;
        QTest::newRow("wide screen") << QSize(1920, 1080) << false;
        QTest::newRow("tablet, landscape") << QSize(1024, 768) << false;
        QTest::newRow("tablet with a top inset, portrait") << QSize(768, 1024) << true;
        QTest::newRow("tablet with a top inset, landscape") << QSize(1024, 768) << true;
    }
    void theScorePageLayout()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inset);
        Harness h;
        if (inset)
            h.setDevice(Harness::Pose::Ios7);
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(pageid::QuizScore);
        h.advance(300);
        h.resize(size); // a second layout: still one title
        h.advance(50);
        auto* page = scorePage(h);
        QVERIFY(page);
        const double W = StageSize::screenW, H = StageSize::screenH + StageSize::screenT;
        QCOMPARE(StageSize::screenT, inset ? 40u : 0u);
        const double head = stage::toU32(h.player()->headShape()->height());
        const double foot = stage::toU32(h.player()->footShape()->height());
        const double m = stage::toU32(h.player()->chaptTitle()->x());
        const double t = h.player()->chaptTitle()->scaleX();
        const double ah = stage::toU32(H - head - foot);
        const bool landscape = W > H;
        int titles = 0;
        for (const auto& c : page->children())
            titles += c->name() == QStringLiteral("tit");
        QCOMPARE(titles, 1);
        auto* source = page->child<stage::TextBox>(QStringLiteral("_tit")).get();
        QVERIFY(!source->visible());
        QCOMPARE(page->tit()->defaultFormat().size,
            int(stage::toU32(source->defaultFormat().size * t * (landscape ? 0.95 : 1.0))));
        auto *pict = part(*page, "pict"), *score = part(*page, "score");
        QCOMPARE(pict->x(), m);
        QVERIFY(pict->y() + pict->height() <= head + ah + 0.01);
        if (landscape) {
            QCOMPARE(score->y(), pict->y());
            QCOMPARE(score->x() + score->width(), W - m + 0.15 * score->height());
            QVERIFY(score->height() <= pict->height() / 2 + 0.5);
        } else {
            QCOMPARE(score->x(), m);
            QCOMPARE(score->y(), pict->y() + pict->height() + m);
            QVERIFY(score->width() <= W - 2 * m + 0.5);
        }
        QCOMPARE(part(*page, "score")->currentFrame(), 1);
    }

    void aScoreBeyondTheFramesDrawnShowsTheLastFrame_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("scoreFrame");
        QTest::addColumn<int>("commentFrame");
        QTest::addColumn<bool>("retries");
        QTest::newRow("no right answer: the first frames, under retry") << 0 << 1 << 1 << true;
        QTest::newRow("two right: the second comment, under another label") << 2 << 3 << 2 << false;
        QTest::newRow("seven right: both on their last frame") << 7 << 3 << 2 << false;
    }
    void aScoreBeyondTheFramesDrawnShowsTheLastFrame()
    {
        QFETCH(int, right);
        QFETCH(int, scoreFrame);
        QFETCH(int, commentFrame);
        QFETCH(bool, retries);
        Harness h;
        QVERIFY2(startQuiz(h, 11), qPrintable(h.bootProblem()));
        QVERIFY(stage::ArtworkLibrary::instance().loadJson(ShortScore, "short.json", QString()));
        stage::Registry::instance().add(QStringLiteral("_45000"),
            [] { return std::make_shared<QuizScorePage>(QStringLiteral("ShortScorePage")); });
        const QStringList pool = h.player()->quiz().quizPool;
        QCOMPARE(answerRun(h, [right](int i) { return i < right; }), right);
        auto* page = scorePage(h);
        QVERIFY(page);
        QCOMPARE(part(*page, "score")->currentFrame(), scoreFrame);
        QCOMPARE(comment(*page)->currentFrame(), commentFrame);
        QVERIFY(h.tap(QStringLiteral("quiz")));
        h.advance(300);
        QCOMPARE(current(h) != QStringLiteral("45000"), retries);
        QCOMPARE(h.player()->quiz().quizPool != pool, retries);
    }
};

QTEST_MAIN(TestQuizRun)
#include "tst_quizrun.moc"
