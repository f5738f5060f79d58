#include "Harness.h"

#include "NetProbeDouble.h"
#include "TextInputDouble.h"
#include "UrlOpenerDouble.h"
#include "WebViewDouble.h"

#include "ArticleCataloguePage.h"
#include "ConventionInfoOverlay.h"
#include "CoursePlayer.h"
#include "Scrolling.h"
#include "SoftKeyboard.h"
#include "StageSize.h"
#include "WebLinkOpener.h"

#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"

#include <QJsonArray>
#include <QTest>

#include <cmath>

using namespace course;
using Pose = Harness::Pose;

namespace {
ArticleCataloguePage* page(Harness& h)
{
    return dynamic_cast<ArticleCataloguePage*>(h.player()->movie());
}

/// False when the boot fails or the A-Z page is not shown then.
[[nodiscard]] bool open(Harness& h, QSize size = { 1080, 1920 }, Pose pose = Pose::Android)
{
    h.setDevice(pose);
    h.setSize(size);
    if (!h.boot())
        return false;
    h.advance(100);
    if (!h.jump("30000"))
        return false;
    h.advance(400);
    return page(h) != nullptr;
}

void search(Harness& h, const QString& text)
{
    QVERIFY(h.tap("TextFilter"));
    QVERIFY(h.type(text));
    QVERIFY(h.pressReturn());
    h.advance(20);
}

stage::TextBox* field(Harness& h, const QString& name)
{
    return page(h)->list()->child<stage::TextBox>(name).get();
}

QStringList rowNames(Harness& h)
{
    QStringList names;
    for (const auto& c : page(h)->list()->children()) {
        bool number = false;
        c->name().toInt(&number);
        if (number)
            names << c->name();
    }
    return names;
}

int bands(Harness& h)
{
    int n = 0;
    for (const auto& c : h.stage().children())
        n += c->name() == WebLinkOpener::CloseBandName;
    return n;
}

doubles::WebViewDouble* webView(Harness& h)
{
    return dynamic_cast<doubles::WebViewDouble*>(page(h)->linkOpener()->webView());
}

/// The rectangles of a marker, in the list's coordinates, one per line.
QList<QRectF> runs(const stage::Shape& marker)
{
    QList<QRectF> out;
    for (const QPolygonF& p : marker.outline().toSubpathPolygons())
        out << p.boundingRect().translated(marker.x(), marker.y());
    return out;
}

QRectF charBox(stage::TextBox& f, int i)
{
    return f.charBoundaries(i)->translated(f.x(), f.y());
}

std::vector<stage::Shape*> markers(Harness& h)
{
    std::vector<stage::Shape*> out;
    auto layer = page(h)->list()->child<stage::Container>(QStringLiteral("Markers"));
    if (!layer)
        return out;
    for (const auto& c : layer->children())
        out.push_back(dynamic_cast<stage::Shape*>(c.get()));
    return out;
}

/// The live text inputs the course holds, and of them those on screen.
std::pair<int, int> inputs(Harness& h)
{
    int alive = 0, shown = 0;
    for (const doubles::TextInputDouble* t : h.textInputs()) {
        alive += t != nullptr;
        shown += t && t->onScreen();
    }
    return { alive, shown };
}

SoftKeyboard* keyboard(Harness& h)
{
    for (const auto& c : page(h)->searchField()->children()) {
        if (auto* k = dynamic_cast<SoftKeyboard*>(c.get()))
            return k;
    }
    return nullptr;
}

bool shown(Harness& h, const QString& name)
{
    return page(h)->searchField()->getChildByName(name)->visible();
}

QString filterText(Harness& h)
{
    return page(h)->searchField()->child<stage::TextBox>(QStringLiteral("TextFilter"))->text();
}

/// The rows the page's list holds for a search text.
QStringList rowsFor(const ArticleCataloguePage& p, const QString& text)
{
    const ArticleSearch search(p.catalogue(), text);
    QStringList names;
    for (std::uint32_t i = 0; i < std::uint32_t(p.catalogue().getItemList().size()); ++i) {
        if (search.showItem(i))
            names << QString::number(i);
    }
    return names;
}
} // namespace

// The A-Z page on the harness: list, search, markers, link opening, overlay, keys.
class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    // Kept for the process once an iOS pose has set it: each test starts afresh.
    void init() { StageSize::screenT = 0; }

    void theListShowsEveryItem()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QStringList all;
        for (int i = 0; i < 62; ++i)
            all << QString::number(i);
        QCOMPARE(rowNames(h), all);
        const double margin = std::trunc(h.player()->chaptTitle()->x());
        for (int i : { 1, 19, 53 }) {
            auto row = p.list()->getChildByName(QString::number(i));
            QVERIFY(!dynamic_cast<ScrollRow*>(row.get())); // takes no taps
            QVERIFY(!p.list()->getChildByName(QStringLiteral("art%1").arg(i)));
            auto title = field(h, QStringLiteral("txt%1").arg(i));
            QVERIFY(title->defaultFormat().bold);
            QCOMPARE(title->x(), margin);
        }
        QVERIFY(dynamic_cast<ScrollRow*>(p.list()->getChildByName("3").get()));
        QVERIFY(!field(h, "txt3")->defaultFormat().bold);
        // Rows are r high, or 1.2 times a title taller than that.
        const double r = p.rowHeight();
        for (int i = 0; i < 62; ++i) {
            const double th = field(h, QStringLiteral("txt%1").arg(i))->textHeight();
            const double height = p.list()->getChildByName(QString::number(i))->height();
            QCOMPARE(height, th > r ? 1.2 * th : r);
        }
        QVERIFY(p.listScrolling()->track()); // the list is longer than the view
    }

    void aSearchMarksExactlyTheHits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("FOLTER in capitals") << "FOLTER" << 3 << 11 << 16;
        QTest::newRow("äusserung with its umlaut") << "äusserung" << 10 << 21 << 29;
    }
    void aSearchMarksExactlyTheHits()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, from);
        QFETCH(int, to);
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, text);
        QCOMPARE(p.searchText(), text);
        QCOMPARE(rowNames(h), QStringList { QString::number(row) });
        const auto shapes = markers(h);
        QCOMPARE(shapes.size(), std::size_t(2));
        auto& title = *field(h, QStringLiteral("txt%1").arg(row));
        const QRectF first = charBox(title, from), last = charBox(title, to);
        QCOMPARE(runs(*shapes[0]),
            QList<QRectF> {
                QRectF(first.left(), first.top(), last.right() - first.left(), last.height()) });
        // The hit in the full text lies behind the label, from its left edge.
        auto& label = *field(h, QStringLiteral("art%1").arg(row));
        const QString shown = QStringLiteral("Art. %1").arg(row);
        QCOMPARE(label.text(), shown);
        const QRectF l0 = charBox(label, 0), l6 = charBox(label, int(shown.size()) - 1);
        QCOMPARE(runs(*shapes[1]),
            QList<QRectF> { QRectF(label.x(), l0.top(), l6.right() - l0.left(), l6.height()) });
        // The layer lies beneath every row, above the background.
        QCOMPARE(p.list()->getChildIndex(p.list()->getChildByName("Markers").get()), 1);
    }

    void aHitOnlyInTheFullTextMarksTheLabel()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        search(h, "Todesstrafe");
        QCOMPARE(rowNames(h), QStringList { "2" });
        const auto shapes = markers(h);
        QCOMPARE(shapes.size(), std::size_t(1));
        auto& label = *field(h, "art2");
        QCOMPARE(shapes[0]->x(), label.x());
        QCOMPARE(shapes[0]->y(), label.y());
    }

    void aHitOverALineBreakGetsOneMarkerPerLine()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        // "Verbot der Sklaverei und der Zwangsarbeit" breaks before "Zwangsarbeit" here.
        search(h, "der Zwangs");
        auto& title = *field(h, "txt4");
        QVERIFY(title.numLines() == 2);
        const int from = 25, to = 34;
        QVERIFY(charBox(title, from).top() != charBox(title, to).top());
        const auto shapes = markers(h);
        QVERIFY(!shapes.empty());
        const QList<QRectF> lines = runs(*shapes[0]);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].left(), charBox(title, from).left());
        QCOMPARE(lines[1].top(), charBox(title, to).top());
        QCOMPARE(lines[1].right(), charBox(title, to).right());
    }

    void aSearchWithoutHitsShowsOnlyTheMessage()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, "xyzq");
        QCOMPARE(rowNames(h), QStringList {});
        QVERIFY(markers(h).empty());
        auto message = field(h, "notFound");
        QVERIFY(message && message->defaultFormat().italic);
        QVERIFY(message->text().startsWith(QStringLiteral("Keine Übereinstimmung gefunden!")));
        QVERIFY(!p.listScrolling()->track()); // it fits: no bar
        // The clear button brings the whole list back, and the hint.
        QVERIFY(h.tap("clearButton"));
        QCOMPARE(rowNames(h).size(), 62);
        QVERIFY(p.searchField()->getChildByName("EnterText")->visible());
        QCOMPARE(p.searchText(), QString());
    }

    void theClearButtonRebuildsEvenWithoutAFilter()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        stage::Container* before = p.list();
        QVERIFY(h.tap("clearButton"));
        QVERIFY(p.list() != before);
    }

    void aChangeOfCaseAloneRebuildsNothing()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, "folter");
        stage::Container* before = p.list();
        QVERIFY(h.tap("TextFilter"));
        h.textInputs().back()->setText("FOLTER");
        QVERIFY(h.pressReturn());
        QCOMPARE(p.list(), before);
        QCOMPARE(p.searchText(), QStringLiteral("folter"));
    }

    void aTurnWhileTypingKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        const QSize portrait(1080, 1920), landscape(1920, 1080);
        QTest::newRow("first search, portrait to landscape")
            << QString() << false << "Fol" << portrait << landscape;
        QTest::newRow("first search, landscape to portrait")
            << QString() << false << "Fol" << landscape << portrait;
        QTest::newRow("on top of an earlier search")
            << "Recht" << false << "Fol" << portrait << landscape;
        QTest::newRow("nothing typed yet into the empty field")
            << QString() << false << QString() << portrait << landscape;
        QTest::newRow("after the clear button") << "Ehe" << true << "Fol" << portrait << landscape;
    }
    void aTurnWhileTypingKeepsWhatWasTyped()
    {
        QFETCH(QString, before);
        QFETCH(bool, cleared);
        QFETCH(QString, typed);
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        Harness h;
        QVERIFY2(open(h, from), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        if (!before.isEmpty())
            search(h, before);
        if (cleared)
            QVERIFY(h.tap("clearButton"));
        const QString applied = cleared ? QString() : before;
        QVERIFY(h.tap("TextFilter"));
        QVERIFY(h.type(typed));
        // The input opens with the field's text; what is typed comes after it.
        const QString shownBefore = applied + typed;
        h.resize(to);
        h.advance(100);
        QCOMPARE(page(h), &p);

        // Still typing, in one input, over the field where it now stands.
        QCOMPARE(inputs(h), std::make_pair(1, 1));
        SoftKeyboard* k = keyboard(h);
        QVERIFY(k);
        auto* input = dynamic_cast<doubles::TextInputDouble*>(k->input());
        QVERIFY(input && input->onScreen());
        QVERIFY(input->hasFocus() && input->keyboardShown());
        QCOMPARE(input->text(), shownBefore);
        QCOMPARE(input->viewport(), k->viewport());
        QVERIFY(!shown(h, "TextFilter"));
        QVERIFY(!shown(h, "clearButton"));
        QVERIFY(!shown(h, "EnterText"));
        // The list stays as the last ended input left it.
        QCOMPARE(p.searchText(), applied);
        QCOMPARE(rowNames(h), rowsFor(p, applied));

        // Typing goes on from there; the end applies the whole text.
        QVERIFY(h.type("ter"));
        QVERIFY(h.pressReturn());
        h.advance(20);
        const QString whole = shownBefore + "ter";
        QCOMPARE(inputs(h), std::make_pair(1, 0));
        QCOMPARE(filterText(h), whole);
        QVERIFY(shown(h, "TextFilter") && shown(h, "clearButton"));
        QVERIFY(!shown(h, "EnterText"));
        QCOMPARE(p.searchText(), whole);
        QCOMPARE(rowNames(h), rowsFor(p, whole));
        QVERIFY(rowsFor(p, whole) != rowsFor(p, applied));
    }

    void onIosTheScreenWaitsForTheEndOfTheInputToTurn()
    {
        Harness h;
        QVERIFY2(open(h, { 1080, 1920 }, Pose::Ios7), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("TextFilter"));
        QVERIFY(h.type("Fol"));
        h.resize({ 1920, 1080 });
        h.advance(100);
        QCOMPARE(h.state()["size"].toArray(), (QJsonArray { 1080, 1920 }));
        QCOMPARE(inputs(h), std::make_pair(1, 1));
        QVERIFY(h.type("ter"));
        QVERIFY(h.pressReturn());
        h.advance(100);
        // The device was turned meanwhile: the screen follows once the input has ended.
        QCOMPARE(h.state()["size"].toArray(), (QJsonArray { 1920, 1080 }));
        QCOMPARE(page(h), &p);
        QCOMPARE(filterText(h), QStringLiteral("Folter"));
        QCOMPARE(p.searchText(), QStringLiteral("Folter"));
        QCOMPARE(rowNames(h), rowsFor(p, QStringLiteral("Folter")));
    }

    void aTurnWithoutTypingKeepsTheField_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("never searched") << QString() << false;
        QTest::newRow("after a search") << "Folter" << false;
        QTest::newRow("after the clear button") << "Folter" << true;
    }
    void aTurnWithoutTypingKeepsTheField()
    {
        QFETCH(QString, before);
        QFETCH(bool, cleared);
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        if (!before.isEmpty())
            search(h, before);
        if (cleared)
            QVERIFY(h.tap("clearButton"));
        const QString applied = cleared ? QString() : before;
        h.resize({ 1920, 1080 });
        h.advance(100);
        QCOMPARE(inputs(h), std::make_pair(1, 0));
        QCOMPARE(filterText(h), applied);
        QCOMPARE(shown(h, "EnterText"), applied.isEmpty());
        QVERIFY(shown(h, "TextFilter") && shown(h, "clearButton"));
        QCOMPARE(p.searchText(), applied);
        QCOMPARE(rowNames(h), rowsFor(p, applied));
    }

    void leavingThePageAfterATurnWhileTypingClosesTheInput()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        QVERIFY(h.tap("TextFilter"));
        QVERIFY(h.type("Fol"));
        h.resize({ 1920, 1080 });
        h.advance(100);
        QVERIFY(h.key(stage::KeyEvent::Key::Back));
        h.advance(1000);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
        QCOMPARE(inputs(h), std::make_pair(0, 0));
        QVERIFY(!h.type("x"));
    }

    void markupInTheSearchIsText()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, "<b>");
        auto filter = p.searchField()->child<stage::TextBox>("TextFilter");
        QCOMPARE(filter->text(), QStringLiteral("<b>"));
        QVERIFY(field(h, "notFound"));
    }

    void theListKeepsItsPlaceAcrossRebuilds()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.press({ 540, 1500 });
        for (int y = 1480; y >= 1100; y -= 20)
            h.move({ 540, double(y) });
        h.release({ 540, 1100 });
        const double y = p.list()->y();
        QVERIFY(y < p.listScrolling()->ymax());
        // A search that changes nothing in the range, then the clear button: the place stays.
        QVERIFY(h.tap("clearButton"));
        QCOMPARE(p.list()->y(), y);
        QCOMPARE(p.savedScrollPosition(), y);
        // A turn of the screen keeps the search text and the place, within the new range.
        search(h, "Recht");
        h.resize({ 1920, 1080 });
        h.advance(100);
        QCOMPARE(page(h), &p);
        QCOMPARE(p.searchText(), QStringLiteral("Recht"));
        QVERIFY(p.list()->y() >= p.listScrolling()->ymin());
        QVERIFY(p.list()->y() <= p.listScrolling()->ymax());
    }

    void aPressThatEndsTheSearchOpensNothing_data()
    {
        QTest::addColumn<Pose>("pose");
        QTest::addColumn<bool>("pressFirst"); // the press reaches the course before the focus goes
        QTest::newRow("mouse: the focus goes, then the press comes") << Pose::LinuxDesktop << false;
        QTest::newRow("touch: the focus goes, then the press comes") << Pose::Android << false;
        QTest::newRow("touch: the press comes, then the focus goes") << Pose::Android << true;
    }
    void aPressThatEndsTheSearchOpensNothing()
    {
        QFETCH(Pose, pose);
        QFETCH(bool, pressFirst);
        Harness h;
        QVERIFY2(open(h, { 1080, 1920 }, pose), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("TextFilter"));
        QVERIFY(h.type("Folter"));
        // Where the first row of the filtered list will stand: Art. 3, "Verbot der Folter".
        const QPointF row = p.localToGlobal(QPointF(540, p.list()->y() + 40));
        if (pressFirst) {
            auto* input = h.textInputs().back();
            input->setViewport(QRectF(row, QSizeF(1, 1))); // this press goes to the course
            h.press(row);
            input->loseFocus();
        } else {
            h.press(row);
        }
        h.release(row);
        h.advance(20);
        QCOMPARE(p.searchText(), QStringLiteral("Folter")); // the list is filtered
        QVERIFY(field(h, "txt3"));
        QCOMPARE(h.netProbe().probes(), QStringList {}); // and nothing opened
        QVERIFY(!p.linkOpener()->noticeShown());
        h.press(row); // a tap of its own then opens the row
        h.release(row);
        h.advance(20);
        QCOMPARE(h.netProbe().probes(), QStringList { p.catalogue().getItemList()[3].url });
    }

    void aTapThatStopsTheCoastOpensNothing()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.press({ 540, 1500 });
        h.move({ 540, 1200 });
        h.release({ 540, 1200 });
        h.advance(50);
        QVERIFY(p.listScrolling()->coasting());
        h.press({ 540, 1000 });
        h.release({ 540, 1000 });
        QVERIFY(!p.listScrolling()->coasting());
        h.advance(20);
        QCOMPARE(h.netProbe().probes(), QStringList {}); // no article was asked for
        QVERIFY(!p.linkOpener()->noticeShown());
        h.press({ 540, 1000 }); // the list at rest: a tap opens the row again
        h.release({ 540, 1000 });
        h.advance(20);
        QCOMPARE(h.netProbe().probes().size(), 1);
    }

    void anUnreachableArticleShowsTheNotice_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("portrait higher than 1000") << QSize(1080, 1920) << 1080 / 2.5 << -1.0;
        QTest::newRow("800 x 1000: neither side above 1000") << QSize(800, 1000) << 400.0 << -1.0;
        QTest::newRow("landscape") << QSize(1920, 1080) << -1.0 << 1080 / 2.5;
    }
    void anUnreachableArticleShowsTheNotice()
    {
        QFETCH(QSize, size);
        QFETCH(double, width);
        QFETCH(double, height);
        Harness h;
        QVERIFY2(open(h, size), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("3"));
        h.advance(20);
        QCOMPARE(h.netProbe().probes(), QStringList { p.catalogue().getItemList()[3].url });
        auto* notice = p.linkOpener()->noWeb();
        QVERIFY(notice->visible());
        if (width > 0)
            QCOMPARE(notice->width(), width);
        if (height > 0)
            QCOMPARE(notice->height(), height);
        const double W = StageSize::screenW, H = StageSize::screenH;
        QCOMPARE(notice->x(), (W - notice->width()) / 2);
        QCOMPARE(notice->y(), (H - notice->height()) / 2);
        QVERIFY(h.tap("noWeb"));
        QVERIFY(!notice->visible());
        QVERIFY(notice->x() < 0 && notice->y() < 0);
        QCOMPARE(bands(h), 0);
    }

    void aRebuildHidesTheNotice()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("3"));
        h.advance(20);
        QVERIFY(p.linkOpener()->noticeShown());
        h.resize({ 1920, 1080 });
        h.advance(100);
        QVERIFY(!p.linkOpener()->noWeb()->visible());
    }

    void aReachableArticleOpensInTheWebView_data()
    {
        QTest::addColumn<Pose>("pose");
        QTest::addColumn<double>("inset");
        QTest::newRow("no top inset") << Pose::Android << 0.0;
        QTest::newRow("iOS 7: below the 40 px inset") << Pose::Ios7 << 40.0;
    }
    void aReachableArticleOpensInTheWebView()
    {
        QFETCH(Pose, pose);
        QFETCH(double, inset);
        Harness h;
        QVERIFY2(open(h, { 1080, 1920 }, pose), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.netProbe().setDefaultReachable(true);
        QVERIFY(h.tap("3"));
        h.advance(20);
        const QString url = p.catalogue().getItemList()[3].url;
        QCOMPARE(url, QStringLiteral("https://www.admin.ch/ch/d/sr/0_101/a3.html"));
        auto* view = webView(h);
        QVERIFY(view->isShown());
        QCOMPARE(view->loads(), QStringList { url });
        const double W = StageSize::screenW, H = StageSize::screenH;
        const double foot = std::trunc(h.player()->footShape()->height());
        QCOMPARE(StageSize::screenT, std::uint32_t(inset));
        QCOMPARE(view->viewport(), QRectF(0, inset, W, H - foot));
        QCOMPARE(bands(h), 1);
        auto band = h.stage().child<stage::Container>(WebLinkOpener::CloseBandName);
        QCOMPARE(band->getBounds(nullptr), QRectF(0, inset, W, H));
        auto words = band->child<stage::TextBox>("closeWords");
        QCOMPARE(words->text(), QStringLiteral("Webseite schliessen"));
        QVERIFY(words->y() > inset + H - foot && words->y() + words->height() < inset + H);
        // The band closes on the press itself.
        h.press({ 540, inset + H - foot / 2 });
        QCOMPARE(bands(h), 0);
        QVERIFY(!view->isShown());
        h.release({ 540, inset + H - foot / 2 });
        QCOMPARE(bands(h), 0);
        QCOMPARE(page(h), &p);
    }

    void onlyTheLastTapsAnswerCounts_data()
    {
        QTest::addColumn<int>("late"); // the row whose answer comes 200 ms after the other's
        QTest::newRow("the first tap's answer comes last") << 3;
        QTest::newRow("the last tap's answer comes last") << 4;
    }
    void onlyTheLastTapsAnswerCounts()
    {
        QFETCH(int, late);
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.netProbe().setDefaultReachable(true);
        const QString url4 = p.catalogue().getItemList()[4].url;
        h.netProbe().setDelayMs(p.catalogue().getItemList()[late].url, 200);
        QVERIFY(h.tap("3"));
        QVERIFY(h.tap("4"));
        h.advance(20);
        QCOMPARE(bands(h), late == 3 ? 1 : 0); // the first tap's answer opens nothing
        h.advance(200);
        QCOMPARE(bands(h), 1);
        QCOMPARE(webView(h)->loads(), QStringList { url4 });
        // Closed, it stays closed: no answer left opens it again by itself.
        h.press({ 540, 1900 });
        h.release({ 540, 1900 });
        QCOMPARE(bands(h), 0);
        h.advance(1000);
        QCOMPARE(bands(h), 0);
        QVERIFY(!webView(h)->isShown());
        QCOMPARE(webView(h)->showCount(), 1);
    }

    void anAnswerAfterALeaveShowsNothingOverTheNextPage()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.netProbe().setDefaultReachable(true);
        h.netProbe().setDelayMs(p.catalogue().getItemList()[3].url, 100);
        QVERIFY(h.tap("3"));
        QVERIFY(h.tap(QStringLiteral("navHOME"))); // the menu, while the probe runs
        for (int ms = 0; ms < 600; ms += 10) {
            h.advance(10);
            QVERIFY2(bands(h) == 0, qPrintable(QString::number(ms)));
        }
        QCOMPARE(h.player()->clipPage(), pageid::Menu);
    }

    void aTurnReopensTheWebViewWithoutAProbe()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.netProbe().setDefaultReachable(true);
        QVERIFY(h.tap("5"));
        h.advance(20);
        h.resize({ 1920, 1080 });
        h.advance(100);
        QCOMPARE(page(h), &p);
        QCOMPARE(bands(h), 1);
        QCOMPARE(h.netProbe().probes().size(), 1);
        const QString url = p.catalogue().getItemList()[5].url;
        QCOMPARE(webView(h)->loads(), (QStringList { url, url }));
        const double foot = std::trunc(h.player()->footShape()->height());
        QCOMPARE(webView(h)->viewport(),
            QRectF(0, StageSize::screenT, StageSize::screenW, StageSize::screenH - foot));
        QCOMPARE(StageSize::screenW, 1920u);
    }

    void leavingThePageClosesTheWebView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Back key") << "back";
        QTest::newRow("Home key") << "home";
        QTest::newRow("a jump elsewhere") << "jump";
    }
    void leavingThePageClosesTheWebView()
    {
        QFETCH(QString, how);
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        h.netProbe().setDefaultReachable(true);
        QVERIFY(h.tap("3"));
        h.advance(20);
        auto* view = webView(h);
        QVERIFY(view->isShown());
        if (how == u"back")
            QVERIFY(h.key(stage::KeyEvent::Key::Back));
        else if (how == u"home")
            QVERIFY(h.key(stage::KeyEvent::Key::Home));
        else
            h.jump("50000");
        QCOMPARE(bands(h), 0);
        QVERIFY(!view->isShown());
        h.advance(1000);
        QCOMPARE(h.player()->clipPage(),
            how == u"jump" ? QStringLiteral("50000") : QStringLiteral("00100"));
        QCOMPARE(bands(h), 0);
    }

    void anyOtherKeyLeavesTheWebViewOpen()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        h.netProbe().setDefaultReachable(true);
        QVERIFY(h.tap("3"));
        h.advance(20);
        h.key(stage::KeyEvent::Key::Other);
        QCOMPARE(bands(h), 1);
    }

    void aMouseOpensArticles_data()
    {
        QTest::addColumn<Pose>("pose");
        QTest::addColumn<bool>("browser");
        QTest::newRow("desktop: the embedded view") << Pose::LinuxDesktop << false;
        QTest::newRow("Windows runtime: the system browser") << Pose::WindowsRuntime << true;
    }
    void aMouseOpensArticles()
    {
        QFETCH(Pose, pose);
        QFETCH(bool, browser);
        Harness h;
        QVERIFY2(open(h, { 1920, 1080 }, pose), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        h.netProbe().setDefaultReachable(true);
        QVERIFY(h.tap("3"));
        h.advance(20);
        const QString url = p.catalogue().getItemList()[3].url;
        if (browser) {
            QCOMPARE(h.urlOpener().opened(),
                (QList<doubles::UrlOpenerDouble::Opened> { { url, QStringLiteral("Verdania") } }));
            QCOMPARE(bands(h), 0);
        } else {
            QVERIFY(h.urlOpener().opened().isEmpty());
            QCOMPARE(webView(h)->loads(), QStringList { url });
        }
    }

    void aHeadingTakesNoTap()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        QVERIFY(h.tap("txt1"));
        h.advance(20);
        QVERIFY(h.netProbe().probes().isEmpty());
    }

    void theOverlayCoversTheBand_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(1080, 1920);
        QTest::newRow("landscape") << QSize(1920, 1080);
    }
    void theOverlayCoversTheBand()
    {
        QFETCH(QSize, size);
        Harness h;
        QVERIFY2(open(h, size), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, "Recht");
        QVERIFY(h.tap("infoButton"));
        auto* overlay = p.infoOverlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->name(), QStringLiteral("InfoOverlay"));
        QCOMPARE(p.getChildIndex(overlay), p.numChildren() - 1);
        const double W = StageSize::screenW, H = StageSize::screenH;
        const double head = std::trunc(h.player()->headShape()->height());
        const double foot = std::trunc(h.player()->footShape()->height());
        const double band = std::trunc(H - head - foot);
        auto holder = overlay->child<stage::Container>("holder");
        QCOMPARE(
            holder->getChildByName("background")->getBounds(overlay), QRectF(0, head, W, band));
        auto watermark = holder->getChildByName("watermark");
        if (W > H)
            QCOMPARE(watermark->height(), band);
        else
            QCOMPARE(watermark->width(), W);
        auto arrow = holder->getChildByName("backArrow");
        QCOMPARE(arrow->x(), W - std::trunc(h.player()->chaptTitle()->x()));
        QCOMPARE(arrow->height(), foot);
        // The blocks: 17 of them, the four dates without gaps, 10 px after the first.
        auto* text = overlay->textContainer();
        QCOMPARE(ConventionInfoOverlay::blockKeys().size(), 17);
        auto block = [&](const char* key) { return text->child<stage::TextBox>(key); };
        const auto b1 = block("info_part0a");
        QCOMPARE(block("info_part0b")->y(), std::trunc(b1->y() + b1->textHeight() + 10));
        QCOMPARE(b1->y(), std::trunc(head / 2));
        for (const char* pair :
            { "info_part2a,info_part2b", "info_part2b,info_part2c", "info_part2c,info_part2d" }) {
            const QStringList two = QString(pair).split(u',');
            const auto upper = text->child<stage::TextBox>(two[0]);
            QCOMPARE(text->child<stage::TextBox>(two[1])->y(),
                std::trunc(upper->y() + upper->textHeight()));
        }
        QVERIFY(overlay->textScrolling()->track()); // the bar, even when the text fits
        // Taps on the page beneath do nothing: neither a row nor the clear button.
        QVERIFY(h.tap("2"));
        h.advance(20);
        QVERIFY(h.netProbe().probes().isEmpty());
        QVERIFY(h.tap("clearButton"));
        QCOMPARE(p.searchText(), QStringLiteral("Recht"));
        QCOMPARE(p.infoOverlay(), overlay);
    }

    void theOverlayTextFollowsTheFingerButNeverCoasts()
    {
        Harness h;
        QVERIFY2(open(h, { 1920, 1080 }), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("infoButton"));
        auto* text = p.infoOverlay()->textContainer();
        const double top = text->y();
        h.press({ 900, 700 });
        h.move({ 900, 400 });
        h.release({ 900, 400 });
        QCOMPARE(text->y(), top - 300);
        QVERIFY(!p.infoOverlay()->textScrolling()->coasting());
    }

    void theOverlayClosesByArrowBackAndHome_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back arrow") << "arrow";
        QTest::newRow("Back key") << "back";
        QTest::newRow("Home key") << "home";
    }
    void theOverlayClosesByArrowBackAndHome()
    {
        QFETCH(QString, how);
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        search(h, "Recht");
        h.press({ 540, 1500 });
        for (int y = 1480; y >= 1300; y -= 20)
            h.move({ 540, double(y) });
        h.release({ 540, 1300 });
        const double y = p.list()->y();
        QVERIFY(h.tap("infoButton"));
        QVERIFY(p.getChildByName("InfoOverlay"));
        if (how == u"arrow")
            QVERIFY(h.tap("backArrow"));
        else
            QVERIFY(
                h.key(how == u"back" ? stage::KeyEvent::Key::Back : stage::KeyEvent::Key::Home));
        h.advance(100);
        QCOMPARE(page(h), &p);
        QVERIFY(!p.getChildByName("InfoOverlay"));
        QVERIFY(!p.infoOverlay());
        QCOMPARE(p.searchText(), QStringLiteral("Recht"));
        QCOMPARE(p.list()->y(), y);
        // With the overlay closed, Back leads to the menu.
        if (how != u"arrow") {
            h.key(stage::KeyEvent::Key::Back);
            h.advance(500);
            QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
        }
    }

    void aTurnWithTheOverlayOpenRebuildsItFromTheTop()
    {
        Harness h;
        QVERIFY2(open(h), qPrintable(h.bootProblem()));
        auto& p = *page(h);
        QVERIFY(h.tap("infoButton"));
        auto* before = p.infoOverlay()->textContainer();
        h.press({ 540, 1200 });
        h.move({ 540, 1000 });
        h.release({ 540, 1000 });
        h.resize({ 1920, 1080 });
        h.advance(100);
        auto* overlay = p.infoOverlay();
        QVERIFY(overlay);
        QVERIFY(overlay->textContainer() != before);
        QCOMPARE(overlay->textContainer()->y(), std::trunc(h.player()->headShape()->height()));
        QCOMPARE(p.getChildIndex(overlay), p.numChildren() - 1);
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
