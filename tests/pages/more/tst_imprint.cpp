/*
 * Boots the whole course for nearly every case, opens the imprint and checks where its two text
 * blocks and the back arrow end up, and what its buttons hand to the system. Expected positions
 * are worked out from the measured bars through bandOf(), so the cases hold rules instead of fixed
 * pixels. To reach branches the shipped artwork does not, a case enlarges a block, sends the
 * layout signal again and only then measures. Doubles for the URL opener, the network probe and
 * the web views record what would have left the course.
 */
#include "Harness.h"
#include "MoreBand.h"

#include "CoursePlayer.h"
#include "ImprintLinks.h"
#include "IndexMenu.h"
#include "NetProbeDouble.h"
#include "PageIds.h"
#include "PublisherAddresses.h"
#include "ScreenText.h"
#include "StageSize.h"
#include "UrlOpenerDouble.h"
#include "WebViewDouble.h"
#include "_50105.h"

#include "display/Button.h"
#include "display/Clip.h"
#include "display/Shape.h"
#include "display/TextBox.h"
#include "numbers.h"

#include <QTest>
#include <QUrl>

using namespace course;

namespace {
// The cast is to a reference, so it throws when another page is shown. Use this and the helpers
// built on it only after openImprint() has succeeded and before the page is left.
_50105& imprint(Harness& h)
{
    return dynamic_cast<_50105&>(*h.player()->movie());
}

stage::DisplayObject& partOf(Harness& h, const char* name)
{
    return *imprint(h).getChildByName(QLatin1String(name));
}

// The frames of impressB are alternative layouts of one block, counted from 1. The page picks one
// while it lays itself out, so the number tells which rule was taken.
int frameOfB(Harness& h)
{
    return dynamic_cast<stage::Clip&>(partOf(h, "impressB")).currentFrame();
}

/// False when the boot fails or the imprint is not shown then.
[[nodiscard]] bool openImprint(Harness& h, QSize size)
{
    h.setSize(size);
    if (!h.boot() || !h.jump(pageid::Imprint))
        return false;
    h.advance(300);
    return h.player()->clipPage() == pageid::Imprint;
}

/// Lays the page out again after a part changed its natural size.
void relayout(Harness& h)
{
    imprint(h).signal(CoursePage::ArrangeStage);
}

/// Makes a block's natural box larger by a hidden shape, which still counts in its size.
void growBlock(stage::DisplayObject& block, double width, double height)
{
    // The filler starts at the block's origin and adds only what goes beyond the present box: 10
    // by 3000 makes a block taller but not wider if it is wider than 10 already.
    auto filler = stage::Shape::rect(QRectF(0, 0, width, height), Qt::black);
    filler->setVisible(false);
    dynamic_cast<stage::Container&>(block).addChild(filler);
}

// Gathers text for substring checks, with hidden parts included.
QString textIn(const stage::DisplayObject& o)
{
    QString all;
    if (auto* box = dynamic_cast<const stage::TextBox*>(&o))
        return box->text();
    // The label of a button is looked for in its up state. A button without one counts as having
    // no text.
    if (auto* b = dynamic_cast<const stage::Button*>(&o))
        return b->upState() ? textIn(*b->upState()) : QString();
    // The line break after each child keeps neighbouring texts from joining into a match that
    // neither of them holds.
    if (auto* c = dynamic_cast<const stage::Container*>(&o))
        for (const auto& child : c->children())
            all += textIn(*child) + u'\n';
    return all;
}
} // namespace

// The imprint: its two layouts, the back arrow, and the mail and home links handed to the
// system.
class TestImprint : public QObject {
    Q_OBJECT
private slots:
    // The metrics are class-wide, and an inset once measured stays: each case starts clean.
    void init() { StageSize::screenT = 0; }

    void landscapePutsTheBlocksSideBySide_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("widenA"); // 0: the shipped artwork
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("arrowUnderB"); // the second block reaches under the back arrow
        QTest::newRow("16:9, first block narrow: wide second block")
            << QSize(1920, 1080) << 0.0 << 2 << false;
        QTest::newRow("16:10, first block narrow") << QSize(1280, 800) << 0.0 << 2 << true;
        QTest::newRow("4:3, first block wide enough: one column")
            << QSize(1024, 768) << 0.0 << 1 << true;
        // A filler 3000 wide makes the first block meet its width limit before its height limit,
        // the other branch of the size rule.
        QTest::newRow("a first block capped at half the band goes with frame 1")
            << QSize(1920, 1080) << 3000.0 << 1 << false;
    }
    void landscapePutsTheBlocksSideBySide()
    {
        QFETCH(QSize, size);
        QFETCH(double, widenA);
        QFETCH(int, frame);
        QFETCH(bool, arrowUnderB);
        Harness h;
        QVERIFY2(openImprint(h, size), qPrintable(h.bootProblem()));
        auto &a = partOf(h, "impressA"), &b = partOf(h, "impressB");
        if (widenA > 0) {
            growBlock(a, widenA, 10);
            relayout(h);
        }
        // Read after any second layout, so the expected values and the parts belong to the same
        // state.
        const Band g = bandOf(h);
        QCOMPARE(frameOfB(h), frame);
        // The first block has two limits, half the band's width and the band's height less a third
        // of the foot bar. A band 800 high over a foot of 90 allows 770. Only the limit that binds
        // is met exactly, so widenA decides which one is compared.
        if (widenA > 0) // capped by its width
            QCOMPARE(a.width(), std::floor(g.width * 0.5));
        else
            QCOMPARE(a.height(), std::floor(g.height - g.foot / 3));
        // One scale for both blocks, side by side at the margins. The second block starts
        // level with the first, or right under the back arrow where it reaches under it,
        // and never ends below the first.
        QCOMPARE(b.scaleX(), a.scaleX());
        QCOMPARE(b.scaleY(), a.scaleX());
        QCOMPARE(a.scaleY(), a.scaleX());
        // Bounds against nullptr put all three parts in one common space, so their edges can be
        // compared.
        const QRectF arrow = partOf(h, "arrowBack").getBounds(nullptr);
        const QRectF boxA = a.getBounds(nullptr), boxB = b.getBounds(nullptr);
        // Only the horizontal reach decides: the second block is under the arrow once its right
        // edge passes the arrow's left edge.
        const bool underArrow = boxB.right() > arrow.left();
        // Take a first block from 100 to 600 and an arrow ending at 160. A second block 400 high
        // starts at 160. One 480 high has to start at 120 to end level with the first, so the
        // bottom rule wins over the arrow.
        QCOMPARE(boxB.top(),
            std::min(underArrow ? std::max(boxA.top(), arrow.bottom()) : boxA.top(),
                boxA.bottom() - boxB.height()));
        QCOMPARE(underArrow, arrowUnderB);
        if (widenA == 0)
            QVERIFY(boxB.bottom() <= boxA.bottom() + 1e-9);
        QCOMPARE(a.x(), g.margin);
        QCOMPARE(b.x(), g.margin + a.width() + g.margin);
        // Centred in the band, then raised by a seventeenth of the block's own height: with a head
        // of 100, a band of 800 and a block 680 high, y is 100 + 60 - 40 = 120.
        QCOMPARE(a.y(), g.head + (g.height - a.height()) / 2 - a.height() / 17);
        // The shipped blocks stay clear of the right margin.
        if (widenA == 0)
            QVERIFY(b.x() + b.width() <= StageSize::screenW - g.margin);
    }

    // Portrait stacks the blocks and splits the height left over, one third above and two thirds
    // below. A band of 1500 with blocks of 1200 in all leaves 100 above and 200 below.
    void portraitShareTheFreeHeightInThirds_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frame");
        QTest::newRow("phone: the large layout leaves room, so the wide one")
            << QSize(1080, 1920) << 2;
        QTest::newRow("small phone") << QSize(640, 1136) << 2;
        QTest::newRow("tablet: the large layout fills its share exactly") << QSize(768, 1024) << 3;
        QTest::newRow("a square screen takes the portrait rules") << QSize(900, 900) << 2;
    }
    void portraitShareTheFreeHeightInThirds()
    {
        QFETCH(QSize, size);
        QFETCH(int, frame);
        Harness h;
        QVERIFY2(openImprint(h, size), qPrintable(h.bootProblem()));
        const Band g = bandOf(h);
        auto &a = partOf(h, "impressA"), &b = partOf(h, "impressB");
        QCOMPARE(frameOfB(h), frame);
        QVERIFY(b.width() <= g.width);
        // The second block gets at most two fifths of the band, cut to whole pixels: a band of
        // 1501 allows 600.
        QVERIFY(b.height() <= std::floor(g.height * 0.4));
        QCOMPARE(a.scaleX(), b.scaleX());
        QCOMPARE(a.scaleY(), b.scaleX());
        QCOMPARE(a.x(), g.margin);
        QCOMPARE(b.x(), g.margin);
        QCOMPARE(b.y(), a.y() + a.height()); // no gap between the blocks
        const double above = a.y() - g.head;
        const double below = g.head + g.height - (b.y() + b.height());
        // Needed beside the ratio, which 0 above and 0 below would meet as well.
        QVERIFY(above > 0);
        QCOMPARE(below, 2 * above);
    }

    // The shipped blocks fit, so the first one is enlarged by a filler until both together would
    // be too tall for the band.
    void portraitShrinksTheFirstBlockWhenBothOverflow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSizeF>("growA");
        QTest::newRow("a much taller first block: half the band high")
            << QSize(1080, 1920) << QSizeF(10, 3000);
        // Here the width limit is met first: a box of 5000 by 3000 brought down to a width of 900
        // is only 540 high.
        QTest::newRow("a large wide first block: the band wide")
            << QSize(1080, 1920) << QSizeF(5000, 3000);
        QTest::newRow("on a square screen") << QSize(900, 900) << QSizeF(10, 3000);
    }
    void portraitShrinksTheFirstBlockWhenBothOverflow()
    {
        QFETCH(QSize, size);
        QFETCH(QSizeF, growA);
        Harness h;
        QVERIFY2(openImprint(h, size), qPrintable(h.bootProblem()));
        auto &a = partOf(h, "impressA"), &b = partOf(h, "impressB");
        growBlock(a, growA.width(), growA.height());
        relayout(h);
        const Band g = bandOf(h);
        // At most half the band high and at most the band wide, the second block following.
        QVERIFY(a.height() <= g.height / 2 + 1e-9);
        QVERIFY(a.width() <= g.width + 1e-9);
        // One of the two limits has to be reached, otherwise a block shrunk far too much would
        // pass the upper bounds above.
        QVERIFY(qFuzzyCompare(a.height(), std::floor(g.height / 2))
            || qFuzzyCompare(a.width(), g.width));
        QCOMPARE(b.scaleX(), a.scaleX());
        QCOMPARE(b.scaleY(), a.scaleX());
        // Both blocks together still fit the band, though only the first one was enlarged.
        QVERIFY(a.height() + b.height() <= g.height);
        QCOMPARE(b.y(), a.y() + a.height());
    }

    void theBackArrowIsAsHighAsTheFootBarOnTheRightMargin_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << "android" << QSize(1080, 1920);
        QTest::newRow("landscape") << "android" << QSize(1920, 1080);
        QTest::newRow("under an inset of 40") << "ios7" << QSize(1536, 2048);
    }
    void theBackArrowIsAsHighAsTheFootBarOnTheRightMargin()
    {
        QFETCH(QString, device);
        QFETCH(QSize, size);
        Harness h;
        // The device has to be set before openImprint(), which boots the course.
        h.setDevice(*Harness::poseNamed(device));
        QVERIFY2(openImprint(h, size), qPrintable(h.bootProblem()));
        const Band g = bandOf(h);
        auto& arrow = partOf(h, "arrowBack");
        // Measured in the page's space, where the lower edge of the head bar lies at g.head.
        const QRectF box = arrow.getBounds(&imprint(h));
        QCOMPARE(box.height(), g.foot);
        QCOMPARE(box.right(), StageSize::screenW - g.margin);
        QCOMPARE(box.top(), g.head);
    }

    void theBackArrowLeadsToTheLinksPage()
    {
        Harness h;
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(QStringLiteral("arrowBack")));
        h.advance(300);
        QCOMPARE(h.player()->clipPage(), pageid::Links);
    }

    void mailAndHomeGoToTheSystemWithTheTableValues_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        // The mail button has to put the mailto: scheme before the address, while the home page is
        // handed on as it stands.
        QTest::newRow("mail") << "impressA.vokMail"
                              << QStringLiteral("mailto:") + publisher::mailAddress();
        QTest::newRow("home") << "impressA.vokHome" << publisher::homePage();
    }
    void mailAndHomeGoToTheSystemWithTheTableValues()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        Harness h; // no network: the system still gets the address, unprobed
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(button));
        using Opened = doubles::UrlOpenerDouble::Opened;
        // Comparing the whole list also proves that one tap opens one address, not two.
        QCOMPARE(h.urlOpener().opened(), (QList<Opened> { { address, QStringLiteral("_blank") } }));
        QVERIFY(h.netProbe().probes().isEmpty());
        // An entry may be null, so it is tested before it is asked whether it is shown.
        for (auto* view : h.webViews())
            QVERIFY(!view || !view->isShown());
        QVERIFY(!imprint(h).getChildByName(QStringLiteral("noWeb")));
        QCOMPARE(h.player()->clipPage(), pageid::Imprint); // the course stays here
    }

    // The signal type has to match exactly, upper case included: the table key vok_mail is not the
    // signal that leads to it.
    void onlyTheTwoSignalsOpenAnAddress_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("another signal of the block") << "VOK_FAX";
        QTest::newRow("a key spelt like a table key") << "vok_mail";
        QTest::newRow("a layout") << "ARRANGE_STAGE";
    }
    void onlyTheTwoSignalsOpenAnAddress()
    {
        QFETCH(QString, type);
        Harness h;
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        stage::Event e(type);
        // The handler is called directly, so types that no tap in these tests sends can be tried.
        imprint(h).vokLink(e);
        QVERIFY(h.urlOpener().opened().isEmpty());
    }

    void anAddressMissingFromTheTableIsNotHandedOn()
    {
        QStringList asked;
        const auto missing = [&](const QString& key) {
            asked << key;
            return QString();
        };
        QCOMPARE(_50105::addressFor(ImprintLinks::VokHome, missing), QString());
        QCOMPARE(asked, QStringList { QStringLiteral("vok_home") });
        QVERIFY(_50105::addressFor(QStringLiteral("VOK_OTHER"), missing).isNull());
        QCOMPARE(asked.size(), 1); // another signal does not even read the table
    }

    // The blocks' texts are laid out in the artwork: each must fit its field, and no two
    // fields of one column may overlap, in every layout of the second block.
    void everyTextFitsItsFieldInEveryLayout()
    {
        Harness h;
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        auto& b = dynamic_cast<stage::Clip&>(partOf(h, "impressB"));
        // One pass more than there are frames: with three frames, passes 1 to 3 check the second
        // block and pass 4 the first.
        for (int frame = 1; frame <= b.totalFrames() + 1; ++frame) {
            const bool first = frame > b.totalFrames(); // then the first block
            if (!first)
                b.gotoAndStop(frame);
            const auto& block = dynamic_cast<stage::Container&>(first ? partOf(h, "impressA") : b);
            std::vector<const stage::TextBox*> fields;
            // Collected anew in each pass, after gotoAndStop(), since the frame decides what the
            // block shows. Only direct children count, so text inside the buttons is not measured.
            for (const auto& child : block.children())
                if (auto* t = dynamic_cast<const stage::TextBox*>(child.get()))
                    fields.push_back(t);
            // With no fields the loops below would pass without checking anything.
            QVERIFY(fields.size() >= 3);
            // The margin lies on both sides of the text, and half a pixel is let go for rounding.
            const double room = 2 * stage::TextBox::Margin - 0.5;
            for (const auto* t : fields) {
                const QString where = QStringLiteral("%1: %2").arg(frame).arg(t->text().left(30));
                QVERIFY2(t->textHeight() <= t->boxHeight() - room,
                    qPrintable(where + QStringLiteral(" needs %1").arg(t->textHeight() + 4)));
                QVERIFY2(t->textWidth() <= t->boxWidth() - room, qPrintable(where));
                // Fields with exactly the same x form a column. Each pair is compared once, from
                // the upper field: one at y 10 with a height of 40 needs the next to start at 50
                // or lower down.
                for (const auto* u : fields)
                    if (u != t && u->x() == t->x() && u->y() > t->y())
                        QVERIFY2(t->y() + t->boxHeight() <= u->y(), qPrintable(where));
            }
        }
    }

    // Compares the wording on the buttons with the table the addresses come from, so a change to
    // one without the other is noticed.
    void theButtonsShowTheAddressesTheyOpen()
    {
        Harness h;
        QVERIFY2(openImprint(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        const ScreenText table;
        const QString mail = textIn(*h.find(QStringLiteral("impressA.vokMail")));
        const QString home = textIn(*h.find(QStringLiteral("impressA.vokHome")));
        // The path of a mailto: URL is the bare address, so the button need not show the scheme.
        // For the home page the host is enough.
        QVERIFY2(mail.contains(QUrl(table.getString(QStringLiteral("vok_mail"))).path()),
            qPrintable(mail));
        QVERIFY2(home.contains(QUrl(table.getString(QStringLiteral("vok_home"))).host()),
            qPrintable(home));
    }
};

// QTEST_MAIN supplies main() and the application object. The moc output follows because the class
// is declared in this .cpp file.
QTEST_MAIN(TestImprint)
#include "tst_imprint.moc"
