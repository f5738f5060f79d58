/*
 * Runs the shipped course in a Harness and holds its focus pages against the page table, the
 * index, the narration scripts, the built mp3 files and the room on the screen. The entries of
 * focusPages() drive the checks: a slot loops over them, jumps to the page where it needs the
 * running course, and gathers faults in a list that is verified after the loop, so one run can
 * name many broken pages. The free functions at the top measure audio and inspect texts and
 * display trees. partFaults() and showWhole() rely on the slot having jumped to the page first.
 */
#include "Harness.h"

#include "AnswerMark.h"
#include "FocusInfoPage.h"
#include "FocusPageTable.h"
#include "FocusQuestionPage.h"
#include "FocusTextBlock.h"
#include "TwoButtonChoice.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"

#include "artwork/ArtworkLibrary.h"
#include "artwork/Registry.h"
#include "display/TextBox.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace course;
using namespace course::focus;

namespace {
// Scripts are read from the source tree and mp3 files from the build tree, so the narration has to
// be built before the check of its length can pass.
const QString NarrationDir = QStringLiteral(COURSE_SOURCE_DIR "/assets/narration");
/// Where the build puts the spoken narration.
const QString AudioDir = QStringLiteral(COURSE_BINARY_DIR "/app/content/Audios");

/// The play length of an mp3 in ms, counted from its frame headers (MPEG 1, 2 and 2.5 layer
/// III); -1 for a file that is not one.
double mp3LengthMs(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray d = f.readAll();
    qsizetype i = 0;
    // The tag's size leaves out its own 10 byte header. Size bytes 0, 0, 2, 1 give 2 x 128 + 1 =
    // 257, so the first frame is expected at byte 267.
    if (d.startsWith("ID3") && d.size() > 10) // skip the tag: its size in 7-bit bytes
        i = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    static const int rates[3] = { 44100, 48000, 32000 };
    // Row 0 serves MPEG 1, row 1 MPEG 2 and 2.5. Each row lists 15 of its 16 values, so index 15
    // reads as zero and stops the walk just as index 0 does.
    static const int kbps[2][16]
        = { { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 },
              { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 } };
    double samples = 0;
    int rate = 0, frames = 0;
    // Steps from header to header without searching for the next one, so the first bytes that are
    // no frame, such as a tag at the end, finish the count with what was summed so far. Asking for
    // four bytes keeps the reads at i + 1 and i + 2 inside the data.
    while (i + 4 <= d.size()) {
        const auto b1 = uchar(d[i + 1]), b2 = uchar(d[i + 2]);
        // Eleven set bits open a frame header, and the layer bits must be 01, which means layer
        // III.
        if (uchar(d[i]) != 0xff || (b1 & 0xe0) != 0xe0 || ((b1 >> 1) & 3) != 1)
            break;
        const int version = (b1 >> 3) & 3; // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int bitrate = kbps[version == 3 ? 0 : 1][b2 >> 4] * 1000;
        const int srIndex = (b2 >> 2) & 3;
        // Leaving here keeps index 3 from reading past the three rates, and a zero bitrate from
        // giving a length of 0, on which the loop would never move on.
        if (!bitrate || srIndex == 3 || version == 1)
            break;
        // The table holds the MPEG 1 rates; the same index means half of it in MPEG 2 and a
        // quarter in 2.5, so 44100 becomes 22050 or 11025.
        rate = rates[srIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        const int perFrame = version == 3 ? 1152 : 576;
        // The frame's length in bytes, header included, cut to a whole number, plus the padding
        // byte. MPEG 1 at 128 kbit/s and 44100 Hz: 144 x 128000 / 44100 = 417, or 418 with
        // padding.
        const int length = perFrame / 8 * bitrate / rate + ((b2 >> 1) & 1);
        samples += perFrame;
        ++frames;
        i += length;
    }
    // The rate of the last frame stands for the whole file, so the result holds for a file of one
    // sampling rate: 100 frames of 1152 samples at 48000 Hz last 2400 ms.
    return frames && rate ? 1000 * samples / rate : -1;
}

/// The focus pages whose symbol the shipped artwork lacks.
QStringList pagesWithoutArtwork()
{
    QStringList missing;
    for (const FocusPageSpec& p : focusPages()) {
        // The artwork is looked up by class name, but the page id is what gets listed, as that is
        // what the failure message of init() prints.
        if (!stage::ArtworkLibrary::instance().has(p.className()))
            missing << p.pageId();
    }
    return missing;
}

// Zero stands both for an id without a cue table and for one whose table is empty. The first table
// with the id counts.
std::uint32_t cueCount(const Harness& h, const QString& id)
{
    for (const CueTable& t : h.player()->speaker()->audioList()) {
        if (t.audio == id)
            return static_cast<std::uint32_t>(t.cues.size());
    }
    return 0;
}

/// Markup faults in a text that pages set as HTML: a bare "&" or a "<" that opens no tag.
QString markupFault(const QString& text)
{
    // Named, decimal and hexadecimal entities pass if they end with a semicolon; "Q & A" and "R&D"
    // are faults.
    static const QRegularExpression badAmp(QStringLiteral(R"(&(?!(#\d+|#x[0-9a-fA-F]+|\w+);))"));
    // The tag name must follow the "<" or "</" directly and end there: br and /font pass, while
    // img, or a "<" with a space after it, is a fault.
    static const QRegularExpression badLt(QStringLiteral(R"(<(?!/?(b|i|u|br|p|li|font)\b))"),
        QRegularExpression::CaseInsensitiveOption);
    if (text.contains(badAmp))
        return QStringLiteral("a bare \"&\"");
    if (text.contains(badLt))
        return QStringLiteral("a \"<\" that opens no tag");
    return {};
}

/// A paragraph that the prefix rule would take for a number ("z. B.", "1. ").
QString prefixFault(const QString& text)
{
    // The text is cut at both separators because a prefix counts at the start of a piece, not just
    // at the start of the text. The bullet U+2022 is the one prefix let through.
    for (const QString& paragraph : text.split(u'\r')) {
        for (const QString& part : paragraph.split(u'|')) {
            const QString prefix = FocusTextBlock::prefixOf(part);
            if (!prefix.isEmpty() && !prefix.startsWith(QChar(0x2022)))
                return QStringLiteral("a paragraph starts with \"%1\"").arg(prefix);
        }
    }
    return {};
}

// A missing box reads as a null string, so the caller reports the absence itself and the text
// checks add nothing to it.
QString fieldText(const stage::Container& page, const QString& name)
{
    auto box = page.child<stage::TextBox>(name);
    return box ? box->text() : QString();
}

/// Every text box the page laid out, in display coordinates.
void collectBoxes(const stage::DisplayObject& o, QList<QRectF>& out)
{
    // Boxes that are hidden, or stand in a hidden parent, are left out, so steps and feedback must
    // be shown before the walk for it to measure them.
    if (auto* box = dynamic_cast<const stage::TextBox*>(&o)) {
        if (o.visibleOnTree())
            out << box->getBounds(nullptr);
        return;
    }
    if (auto* c = dynamic_cast<const stage::Container*>(&o)) {
        for (const auto& child : c->children())
            collectBoxes(*child, out);
    }
}
} // namespace

// The shipped focus content against what the designs read: parts, steps, cues, narration
// scripts, markup, and text that stays on the screen between the bars at four sizes.
class TestFocusConformance : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> h;

    QStringList partFaults(const FocusPageSpec& p)
    {
        // The page checked here is a new instance from the registry, not the movie the player is
        // showing, so what happened on the screen does not affect it.
        QStringList faults;
        auto page = std::dynamic_pointer_cast<CoursePage>(
            stage::Registry::instance().create(p.className()));
        if (!page)
            return { "no page class" };
        // Notes a missing part as a fault and still returns the null, so a call can be passed
        // straight into a cast.
        auto need = [&](const QString& name) {
            auto part = page->getChildByName(name);
            if (!part)
                faults << "lacks " + name;
            return part;
        };
        need("pict");
        // The clip needs a frame for the page's position: position 5 with four frames is a fault.
        // If the part is missing, need() has noted that already and the cast of null skips this
        // test.
        if (auto number = std::dynamic_pointer_cast<stage::Clip>(need("pageNumb"));
            number && std::uint32_t(number->totalFrames()) < p.position)
            faults << QStringLiteral("pageNumb has no frame %1").arg(p.position);
        if (page->getChildByName("animation"))
            faults << "has a part named animation";
        const std::uint32_t labels = static_cast<std::uint32_t>(page->currentLabels().size());
        QStringList texts;
        if (p.design == Design::Info) {
            if (!page->template child<stage::TextBox>("_txt"))
                faults << "lacks the text field _txt";
            texts << fieldText(*page, "_txt");
            if (labels != p.steps)
                faults << QStringLiteral("%1 frame labels for %2 steps").arg(labels).arg(p.steps);
            for (std::uint32_t n = 1; n <= p.steps; ++n) {
                const QString name = QStringLiteral("_txt_%1").arg(n);
                if (!page->template child<stage::TextBox>(name))
                    faults << "lacks the step field " + name;
                texts << fieldText(*page, name);
            }
            // Step fields are numbered from 1 without a gap: with three steps, _txt_1 to _txt_3
            // must exist and _txt_4 must not.
            if (page->getChildByName(QStringLiteral("_txt_%1").arg(p.steps + 1)))
                faults << "has a step field beyond its steps";
            // Labels, step fields and cues must each match the table's step count, so a step added
            // to a page has to be added in all of these places.
            if (cueCount(*h, p.pageId()) != p.steps)
                faults << QStringLiteral("%1 cues for %2 steps")
                              .arg(cueCount(*h, p.pageId()))
                              .arg(p.steps);
        } else {
            if (labels != 0)
                faults << "a question page has frame labels";
            for (const char* name : { "_quest", "_feedb" }) {
                if (!page->template child<stage::TextBox>(name))
                    faults << QStringLiteral("lacks the text field %1").arg(name);
                texts << fieldText(*page, name);
            }
            // The layout makes no piece from a feedback without a paragraph break, as
            // questionFeedbackWithoutABreakLaysOutNothing() in tst_focuslayout.cpp expects.
            if (!fieldText(*page, "_feedb").endsWith(u'\r'))
                faults << "the feedback does not end with a paragraph break";
            auto widget = page->template child<TwoButtonChoice>("action");
            if (!widget)
                faults << "its action is no TwoButtonChoice";
            // Without a widget the loop does not start, so the fault noted above is not followed
            // by a call on null.
            for (int n = 1; widget && n <= 2; ++n) {
                stage::Clip* b = widget->button(n);
                if (!b || b->totalFrames() < 2) {
                    faults << QStringLiteral("btn%1 lacks its two frames").arg(n);
                    continue;
                }
                auto mark = b->child<AnswerMark>("mark");
                // A zero from frameOfLabel() counts as a label the mark lacks; both OK and NOK are
                // required.
                if (!mark || !mark->frameOfLabel("OK") || !mark->frameOfLabel("NOK"))
                    faults << QStringLiteral("btn%1 lacks its answer mark").arg(n);
            }
        }
        // Both designs have put their field texts into this list. The message quotes the first 40
        // characters to help find the place.
        for (const QString& t : texts) {
            for (const QString& f : { markupFault(t), prefixFault(t) }) {
                if (!f.isEmpty())
                    faults << f + " in \"" + t.left(40) + "\"";
            }
        }
        return faults;
    }

    /// Shows the page whole: every step, or the answer with its feedback; false when the
    /// answer's tap was not taken.
    [[nodiscard]] bool showWhole(const FocusPageSpec& p)
    {
        if (auto* info = dynamic_cast<FocusInfoPage*>(h->player()->movie())) {
            // Setting the count of cues by hand and asking for a new layout shows the steps at
            // once, without playing the narration up to its last cue.
            info->cuesDone = p.steps;
            info->signal(CoursePage::ArrangeStage);
            return true;
        }
        // A solution of "2" taps action.btn2. A page of neither design fails the cast and gives
        // false.
        auto* question = dynamic_cast<FocusQuestionPage*>(h->player()->movie());
        return question
            && h->tap(QStringLiteral("action.btn%1").arg(QString::fromLatin1(p.solution)))
            && question->evaluated;
    }

private slots:
    void init()
    {
        // QtTest runs init() before each slot and each data row, so the course starts afresh every
        // time; a failed check here keeps the slot from running.
        h = std::make_unique<Harness>();
        QVERIFY2(h->boot(), qPrintable(h->bootProblem()));
        // Losing a page's artwork is a fault of the content, not a reason to check less.
        const QStringList missing = pagesWithoutArtwork();
        QVERIFY2(missing.isEmpty(), qPrintable("no artwork for " + missing.join(u' ')));
    }
    void cleanup() { h.reset(); }

    void pageTableAgreesWithTheIndex()
    {
        QStringList faults;
        for (const FocusPageSpec& p : focusPages()) {
            QVERIFY(h->jump(p.pageId()));
            IndexMenu* index = h->player()->indexMenu();
            // With another entry current, the properties read below would belong to that entry, so
            // the page's other comparisons are skipped.
            if (index->getCurrentProperty("target") != p.pageId()) {
                faults << p.pageId() + ": not in the index";
                continue;
            }
            const bool question = p.design == Design::Question;
            if (index->getCurrentProperty("type") != (question ? "action" : "normal"))
                faults << p.pageId() + ": its entry's type does not fit its design";
            if (index->getCurrentProperty("audio") != "true")
                faults << p.pageId() + ": its entry is not narrated";
            if (index->getGroupItemNumb() != p.position)
                faults << QStringLiteral("%1: at place %2 in its topic, not %3")
                              .arg(p.pageId())
                              .arg(index->getGroupItemNumb())
                              .arg(p.position);
            if (question
                && (index->getCurrentProperty("solution") != QString::fromLatin1(p.solution)
                    || index->getCurrentProperty("feedback") != QString::fromLatin1(p.feedback)))
                faults << p.pageId() + ": another solution or feedback in the index";
            if (pageid::topicNumber(p.pageId()) != int(p.topic))
                faults << p.pageId() + ": in another topic";
        }
        // The loop can't notice a page that has dropped out of the table; these totals do.
        QCOMPARE(focusPages().size(), size_t(45));
        QCOMPARE(focusTopics().size(), size_t(9));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void everyPageCarriesWhatItsDesignReads()
    {
        QStringList faults;
        for (const FocusPageSpec& p : focusPages()) {
            QVERIFY(h->jump(p.pageId())); // the page's own entry is current, as at a visit
            for (const QString& f : partFaults(p))
                faults << p.pageId() + ": " + f;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void everyNarratedIdHasItsScript()
    {
        QStringList faults;
        QStringList ids;
        for (const FocusPageSpec& p : focusPages()) {
            ids << p.pageId();
            if (p.design == Design::Question)
                ids << QString::fromLatin1(p.feedback);
        }
        // 45 pages plus one feedback for each question page make 54, so nine pages are questions.
        QCOMPARE(ids.size(), 54);
        for (const QString& id : ids) {
            QFile f(NarrationDir + "/" + id + ".txt");
            if (!f.open(QIODevice::ReadOnly)) {
                faults << id + ": no narration script";
                continue;
            }
            const QString script = QString::fromUtf8(f.readAll());
            const auto markers
                = script.count(QRegularExpression(QStringLiteral("(^|\\n)@step \\d+")));
            // An id that is no page gives null here and so zero steps: the script of a feedback
            // may hold no step marker.
            const FocusPageSpec* p = focusPage(id);
            const std::uint32_t steps = p ? p->steps : 0;
            if (std::uint32_t(markers) != steps)
                faults << QStringLiteral("%1: %2 step markers for %3 cues")
                              .arg(id)
                              .arg(markers)
                              .arg(steps);
            QString spoken;
            for (const QString& line : script.split(u'\n')) {
                // Lines that start with # or @step are not counted as speech, so a script made of
                // these alone is reported as saying nothing.
                if (!line.startsWith(u'#') && !line.startsWith(QLatin1String("@step")))
                    spoken += line;
            }
            if (spoken.trimmed().isEmpty())
                faults << id + ": says nothing";
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void everyNarrationIsBuiltAndLastsPastItsLastCue()
    {
        QStringList faults;
        for (const FocusPageSpec& p : focusPages()) {
            QStringList ids { p.pageId() };
            if (p.design == Design::Question)
                ids << QString::fromLatin1(p.feedback);
            for (const QString& id : ids) {
                const double length = mp3LengthMs(AudioDir + "/" + id + ".mp3");
                // Cues are times in ms kept as text. An id without cues leaves this at 0 and must
                // still last more than 500 ms; a last cue at 12000 asks for more than 12500.
                double lastCue = 0;
                for (const CueTable& t : h->player()->speaker()->audioList()) {
                    if (t.audio == id && !t.cues.isEmpty())
                        lastCue = t.cues.last().toDouble();
                }
                if (length < 0)
                    faults << id + ": no narration built";
                else if (length <= lastCue + 500) // the last step is heard for a while at least
                    faults << QStringLiteral("%1: %2 ms long, its last cue at %3 ms")
                                  .arg(id)
                                  .arg(length)
                                  .arg(lastCue);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void noTextLeavesTheBandBetweenTheBars_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone portrait 720x1280") << QSize(720, 1280);
        QTest::newRow("phone portrait 1080x1920") << QSize(1080, 1920);
        QTest::newRow("landscape 1280x720") << QSize(1280, 720);
        QTest::newRow("landscape 1920x1080") << QSize(1920, 1080);
    }
    void noTextLeavesTheBandBetweenTheBars()
    {
        QFETCH(QSize, size);
        h->resize(size);
        h->advance(100);
        QStringList faults;
        for (const FocusPageSpec& p : focusPages()) {
            QVERIFY(h->jump(p.pageId()));
            h->advance(800);
            // Measuring a page that is still the previous one would blame the wrong id, so such a
            // page is reported and skipped.
            if (h->state()["page"].toString() != p.pageId()) {
                faults << p.pageId() + ": not shown after its jump";
                continue;
            }
            // Steps not yet reached and the feedback before the answer are hidden and would escape
            // the measuring, so the page is opened up fully first.
            if (!showWhole(p))
                faults << p.pageId() + ": the answer's tap was not taken";
            CoursePlayer* player = h->player();
            const double top = player->headShape()->getBounds(nullptr).bottom();
            // Above the foot bar and above the page number, whose height the layouts keep free.
            const double bottom = std::min(player->footShape()->getBounds(nullptr).top(),
                player->movie()->getChildByName("pageNumb")->getBounds(nullptr).top());
            const QRectF band(0, top, size.width(), bottom - top);
            QList<QRectF> boxes;
            // The blocks the designs build from the editor fields.
            for (const char* block : { "txt", "txt_", "Question", "Feedback" }) {
                if (auto part = player->movie()->getChildByName(block))
                    collectBoxes(*part, boxes);
            }
            // The loop below passes when it has nothing to test, so an empty list has to be a
            // fault of its own.
            if (boxes.isEmpty())
                faults << p.pageId() + ": no text laid out";
            for (const QRectF& b : boxes) {
                // Half a pixel of slack on each side absorbs rounding: in a band from 100 to 600,
                // a box from 99.6 to 600.4 still passes.
                if (!band.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b))
                    faults << QStringLiteral(
                        "%1: a text box at (%2, %3) %4 x %5 leaves the band %6..%7")
                                  .arg(p.pageId())
                                  .arg(b.x())
                                  .arg(b.y())
                                  .arg(b.width())
                                  .arg(b.height())
                                  .arg(top)
                                  .arg(bottom);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

// The class with Q_OBJECT stands in a source file, so the output of moc is included below, after
// the class it refers to.
QTEST_MAIN(TestFocusConformance)
#include "tst_focusconformance.moc"
