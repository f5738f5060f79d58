#include "QuizSteps.h"

#include "MenuStructure.h"
#include "QuizPool.h"
#include "QuizScorePage.h"

#include "display/TextBox.h"

#include "PageIds.h"
#include "ShellPrinting.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <typeinfo>

using namespace course;
using namespace quizsteps;

namespace {
QStringList quizIds()
{
    QStringList ids;
    const IndexListPtr index = MenuStructure().getIndexList();
    for (const IndexEntry& e : *index)
        if (QuizPool::isQuizEntry(e))
            ids << e.target;
    return ids;
}

std::vector<stage::TextBox*> textsIn(const stage::Container& c)
{
    std::vector<stage::TextBox*> out;
    for (const auto& child : c.children())
        if (auto* t = dynamic_cast<stage::TextBox*>(child.get()))
            out.push_back(t);
    return out;
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - 0.5 && inner.right() <= outer.right() + 0.5
        && inner.top() >= outer.top() - 0.5 && inner.bottom() <= outer.bottom() + 0.5;
}

// Markup that the page reads as HTML must not hide a bare "<" or "&".
bool plainSafe(const QString& text)
{
    return !text.contains(u'<') && !text.contains(u'&');
}
// The words of an answer as the ear hears them: lower case, the small numbers the answers use
// in words, so that "Art. 8" on the button and "Artikel acht" in the script share a word.
QSet<QString> heardWords(const QString& text)
{
    static const QStringList numbers
        = { QStringLiteral("null"), QStringLiteral("eins"), QStringLiteral("zwei"),
              QStringLiteral("drei"), QStringLiteral("vier"), QStringLiteral("fünf"),
              QStringLiteral("sechs"), QStringLiteral("sieben"), QStringLiteral("acht"),
              QStringLiteral("neun"), QStringLiteral("zehn"), QStringLiteral("elf"),
              QStringLiteral("zwölf"), QStringLiteral("dreizehn"), QStringLiteral("vierzehn"),
              QStringLiteral("fünfzehn"), QStringLiteral("sechzehn"), QStringLiteral("siebzehn") };
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("\\w+"));
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();) {
        QString w = it.next().captured();
        bool isNumber = false;
        const int n = w.toInt(&isNumber);
        if (isNumber && n >= 0 && n < numbers.size())
            w = numbers.at(n);
        words.insert(w);
    }
    return words;
}

// The spoken answers of a quiz script: the paragraphs between "Eine der drei Antworten ..."
// and the closing prompt.
QStringList spokenAnswers(const QString& script)
{
    QStringList body;
    for (const QString& line : script.split(u'\n'))
        if (!line.startsWith(u'#'))
            body << line;
    QStringList answers;
    bool inList = false;
    for (const QString& para : body.join(u'\n').split(QStringLiteral("\n\n"))) {
        const QString text = para.trimmed();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QStringLiteral("Eine der drei Antworten"))) {
            inList = true;
            continue;
        }
        if (text.startsWith(QStringLiteral("Tippen Sie")))
            break;
        if (inList)
            answers << text;
    }
    return answers;
}
} // namespace

// The fifteen quiz questions as built: artwork parts, solutions, fitting texts, narration.
class TestQuizContent : public QObject {
    Q_OBJECT
private slots:
    void everyQuestionIsANarratedActionWhoseSolutionIsButtonOne()
    {
        const QStringList ids = quizIds();
        QCOMPARE(ids.size(), 15);
        const IndexListPtr index = MenuStructure().getIndexList();
        for (const IndexEntry& e : *index) {
            if (!QuizPool::isQuizEntry(e))
                continue;
            QCOMPARE(e.solution.value_or(QString()), QStringLiteral("1"));
            QVERIFY2(e.audio, qPrintable(e.target));
            QVERIFY(e.type == EntryType::Action);
        }
    }

    void everyQuestionHasThePartsItsDesignReads_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small phone, portrait") << QSize(720, 1280);
        QTest::newRow("wide screen, landscape") << QSize(1920, 1080);
    }
    void everyQuestionHasThePartsItsDesignReads()
    {
        QFETCH(QSize, size);
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        const double head = h.player()->headShape()->height();
        for (const QString& id : quizIds()) {
            h.jump(id);
            h.advance(300);
            auto* page = question(h);
            QVERIFY2(page, qPrintable(id));
            // Each id is made by the class of its own name, not by its neighbour's.
            QVERIFY2(QString::fromLatin1(typeid(*page).name()).contains(pageid::className(id)),
                typeid(*page).name());
            const QByteArray idText = id.toUtf8();
            const char* where = idText.constData();
            auto txt = page->child<stage::TextBox>(QStringLiteral("_txt"));
            QVERIFY2(txt && !txt->text().trimmed().isEmpty(), where);
            QVERIFY2(plainSafe(txt->text()), where);
            QCOMPARE(page->solution, 1u);
            auto* widget = page->answers();
            QVERIFY2(widget, where);
            for (const char* name : { "feedback", "picture", "questNumb", "scorePnts" })
                QVERIFY2(part(*page, name), qPrintable(id + " " + name));
            QVERIFY(part(*page, "feedback")->frameOfLabel(QStringLiteral("OK")) > 0);
            QVERIFY(part(*page, "feedback")->frameOfLabel(QStringLiteral("NOK")) > 0);
            QCOMPARE(part(*page, "questNumb")->totalFrames(), 10);
            QCOMPARE(part(*page, "scorePnts")->totalFrames(), 11);
            for (std::uint32_t b = 1; b <= 3; ++b) {
                auto* button = widget->button(b);
                const QString at = QStringLiteral("%1 btn%2").arg(id).arg(b);
                QVERIFY2(button && button->totalFrames() >= 2, qPrintable(at));
                auto* mark = part(*button, "btn");
                QVERIFY2(mark, qPrintable(at));
                for (const char* label : { "OK", "NOK", "NULL" })
                    QVERIFY2(mark->frameOfLabel(QLatin1String(label)) > 1, qPrintable(at));
                const auto texts = textsIn(*button);
                QVERIFY2(!texts.empty(), qPrintable(at));
                for (auto* t : texts) {
                    QVERIFY2(plainSafe(t->text()), qPrintable(at));
                    QVERIFY2(t->numLines() <= 2, qPrintable(at));
                    QVERIFY2(t->textWidth() <= t->boxWidth() - 2 * stage::TextBox::Margin + 0.5,
                        qPrintable(at + ": " + t->text()));
                    QVERIFY2(t->textHeight() <= t->boxHeight() - 2 * stage::TextBox::Margin + 0.5,
                        qPrintable(at + ": " + t->text()));
                    QVERIFY2(
                        inside(t->getBounds(nullptr), button->getBounds(nullptr)), qPrintable(at));
                    // The lines shown stand in the middle of the button, one line or two.
                    const double scale = t->scaleY() * widget->scaleY();
                    const double middle = t->getBounds(nullptr).top()
                        + (stage::TextBox::Margin + t->textHeight() / 2) * scale;
                    const double off = middle - button->getBounds(nullptr).center().y();
                    QVERIFY2(std::abs(off) < 6 * scale,
                        qPrintable(QStringLiteral("%1: %2 lines, %3 off the middle")
                                       .arg(at)
                                       .arg(t->numLines())
                                       .arg(off / scale)));
                }
            }
            // The question stands between the head bar and the picture.
            auto* header = page->child<stage::TextBox>(QuizQuestionPage::HeaderText).get();
            QVERIFY2(header && header->y() >= head, where);
            QVERIFY2(header->y() + header->height() <= part(*page, "picture")->y() + 1,
                qPrintable(id + ": " + header->text()));
        }
    }

    void everyQuestionHasItsNarration()
    {
        for (const QString& id : quizIds()) {
            QFile script(QStringLiteral(COURSE_SOURCE_DIR "/assets/narration/%1.txt").arg(id));
            QVERIFY2(script.open(QIODevice::ReadOnly), qPrintable(id));
            const QString text = QString::fromUtf8(script.readAll());
            QVERIFY2(!text.contains(QStringLiteral("@step")), qPrintable(id)); // no cue table
            QVERIFY2(!text.contains(QStringLiteral("ß")), qPrintable(id));
            // The build makes the file the player loads from the script.
            const QFileInfo built(
                QStringLiteral(COURSE_BINARY_DIR "/app/content/Audios/%1.mp3").arg(id));
            QVERIFY2(built.isFile() && built.size() > 0,
                qPrintable(built.filePath() + " (the build target \"narration\" makes it)"));
        }
    }

    // The page shuffles the buttons, but a script is always read in one order: if the right
    // answer were always read at the same place, the narration would give it away.
    void theNarrationDoesNotGiveTheRightAnswerAway()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        QMap<int, int> rightAt; // spoken place (1..3) -> how many questions read it there
        for (const QString& id : quizIds()) {
            QFile script(QStringLiteral(COURSE_SOURCE_DIR "/assets/narration/%1.txt").arg(id));
            QVERIFY2(script.open(QIODevice::ReadOnly), qPrintable(id));
            const QString text = QString::fromUtf8(script.readAll());
            const QStringList spoken = spokenAnswers(text);
            QCOMPARE(spoken.size(), 3);
            QVERIFY2(!text.contains(QStringLiteral("richtige Antwort ist")), qPrintable(id));
            h.jump(id);
            h.advance(300);
            auto* page = question(h);
            QVERIFY2(page && page->answers(), qPrintable(id));
            auto* button = page->answers()->button(page->solution);
            QVERIFY2(button && !textsIn(*button).empty(), qPrintable(id));
            const QSet<QString> right = heardWords(textsIn(*button).front()->text());
            // The spoken answer that shares the most words with the right button, and it alone.
            QList<int> shared;
            for (const QString& answer : spoken)
                shared << int(heardWords(answer).intersect(right).size());
            const int best = *std::max_element(shared.begin(), shared.end());
            QVERIFY2(best > 0 && shared.count(best) == 1,
                qPrintable(id + ": which spoken answer is the right one is unclear"));
            ++rightAt[int(shared.indexOf(best)) + 1];
        }
        // Fifteen questions: each place holds the right answer about a third of the time.
        for (int place = 1; place <= 3; ++place)
            QVERIFY2(rightAt.value(place) >= 3,
                qPrintable(QStringLiteral("the right answer is read at place %1 in %2 of 15")
                               .arg(place)
                               .arg(rightAt.value(place))));
    }

    // A learner who does not know the answer must not find it by its shape: not by being much
    // the longest, not as the odd one out when the two wrong answers open alike, and not as
    // the only answer the voice reads in other words than the button shows.
    void theRightAnswerDoesNotStandOutByItsShape()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        const auto firstWord
            = [](const QString& text) { return text.section(u' ', 0, 0).remove(u',').toLower(); };
        for (const QString& id : quizIds()) {
            h.jump(id);
            h.advance(300);
            auto* page = question(h);
            QVERIFY2(page && page->answers(), qPrintable(id));
            QStringList shown; // right answer first
            for (std::uint32_t b = 1; b <= 3; ++b) {
                auto* button = page->answers()->button(b);
                QVERIFY2(button && !textsIn(*button).empty(), qPrintable(id));
                shown << textsIn(*button).front()->text().simplified();
            }
            const QString& right = shown.at(0);
            const qsizetype longerWrong = std::max(shown.at(1).size(), shown.at(2).size());
            QVERIFY2(3 * right.size() <= 4 * longerWrong,
                qPrintable(id + ": the right answer is over a third longer than both others"));
            QVERIFY2(firstWord(shown.at(1)) != firstWord(shown.at(2))
                    || firstWord(right) == firstWord(shown.at(1)),
                qPrintable(id + ": both wrong answers open with \""
                    + shown.at(1).section(u' ', 0, 0) + "\""));

            QFile script(QStringLiteral(COURSE_SOURCE_DIR "/assets/narration/%1.txt").arg(id));
            QVERIFY2(script.open(QIODevice::ReadOnly), qPrintable(id));
            const QStringList spoken = spokenAnswers(QString::fromUtf8(script.readAll()));
            // Figures and abbreviations are read as words; every other answer as it is shown.
            static const QRegularExpression spelt(QStringLiteral("\\d|EMRK|Art\\."));
            for (const QString& answer : shown)
                if (!answer.contains(spelt))
                    QVERIFY2(spoken.contains(answer + u'.'),
                        qPrintable(id + ": \"" + answer + "\" is read in other words"));
        }
    }

    void theScorePageHasAFrameAndACommentForEachScore()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(QStringLiteral("45000"));
        h.advance(300);
        auto* page = dynamic_cast<QuizScorePage*>(h.player()->movie());
        QVERIFY(page);
        auto* score = part(*page, "score");
        QVERIFY(
            score && page->child<stage::TextBox>(QStringLiteral("_tit")) && part(*page, "pict"));
        QCOMPARE(score->totalFrames(), 11);
        for (int n = 1; n <= 11; ++n) {
            score->gotoAndStop(n);
            auto* comment = part(*score, "feedback");
            QVERIFY2(comment, qPrintable(QString::number(n)));
            QCOMPARE(comment->totalFrames(), 11);
            comment->gotoAndStop(n);
            QVERIFY(comment->currentLabel() != QuizScorePage::Retry
                || comment->getChildByName(QStringLiteral("quiz")));
            for (auto* t : textsIn(*comment))
                QVERIFY2(t->textHeight() <= t->boxHeight() - 2 * stage::TextBox::Margin + 0.5,
                    qPrintable(t->text()));
        }
    }
};

QTEST_MAIN(TestQuizContent)
#include "tst_quizcontent.moc"
