/*
 * Builds small display trees and checks how they order children, find them by name, measure their
 * boxes, map points and switch frames. Most trees are made of plain boxes, so that the expected
 * rectangles can be worked out by hand. The Clip tests give a list of frames whose parts are made
 * by factories, then move with gotoAndStop and look at which objects were kept, made or dropped.
 * Others cover orientation holds on a Stage, the sharing of loaded drawings and the revision
 * numbers that tell a change apart from no change.
 */
#include "display/Clip.h"
#include "display/Container.h"
#include "display/Picture.h"
#include "display/Shape.h"
#include "display/Stage.h"

#include "Near.h"

#include <QTest>

using namespace stage;

namespace {
// The rectangle has a fill and no stroke, so its bounds are just the numbers passed in.
ShapePtr box(double x, double y, double w, double h)
{
    auto s = std::make_shared<Shape>();
    s->addRect(QRectF(x, y, w, h), solid(Qt::black));
    return s;
}

ShapePtr named(const QString& name)
{
    auto s = box(0, 0, 10, 10);
    s->setName(name);
    return s;
}

// Frames built by hand: each part is made by a counter, so a test can tell a kept object
// from a new one.
std::vector<FrameSpec> frames(const std::vector<std::pair<QString, QStringList>>& spec, int& made)
{
    std::vector<FrameSpec> out;
    for (const auto& [label, keys] : spec) {
        FrameSpec f { label, {} };
        for (const QString& key : keys) {
            // The key is captured by copy because the factory runs later, when the spec it came
            // from may be gone. The counter is captured by reference and must outlive every clip
            // that can still call the factory.
            f.parts.push_back({ key, [key, &made] {
                                   ++made;
                                   auto c = std::make_shared<Clip>();
                                   c->setName(key);
                                   c->addChild(box(0, 0, 5, 5));
                                   return c;
                               } });
        }
        out.push_back(std::move(f));
    }
    return out;
}
} // namespace

class TestDisplay : public QObject {
    Q_OBJECT
private slots:
    // Where a shape hides what lies beneath it for sure: an opaque solid rectangle only.
    void coverRectIsItsLargestOpaqueRectangle()
    {
        // An opaque rectangle covers its whole area; the same kind of fill at opacity 0.5 lets
        // what is beneath show through, so it gives no cover at all.
        auto plain = Shape::rect(QRectF(5, 10, 100, 50), Qt::white);
        QCOMPARE(plain->coverRect(), std::optional<QRectF>(QRectF(5, 10, 100, 50)));
        QVERIFY(!Shape::rect(QRectF(0, 0, 100, 50), Qt::white, 0.5)->coverRect());
        // Both drawings are opaque, but they leave the corners of their boxes open. Even a small
        // corner radius is enough to give no cover rectangle.
        auto round = std::make_shared<Shape>();
        round->addEllipse(QRectF(0, 0, 100, 100), solid(Qt::white));
        round->addRoundRect(QRectF(0, 0, 100, 100), 10, 10, solid(Qt::white));
        QVERIFY(!round->coverRect());
        // The areas are 100, 900 and 8100. The largest is drawn at opacity 0.2 and doesn't count,
        // so the answer is the 30 by 30 one.
        auto two = std::make_shared<Shape>();
        two->addRect(QRectF(0, 0, 10, 10), solid(Qt::black));
        two->addRect(QRectF(0, 20, 30, 30), solid(Qt::black));
        two->addRect(QRectF(0, 0, 90, 90), solid(Qt::black, 0.2));
        QCOMPARE(two->coverRect(), std::optional<QRectF>(QRectF(0, 20, 30, 30)));
    }

    // A hold has no release call: it lasts as long as the returned pointer. Holds add up, so
    // letting one go changes nothing while another lives.
    void theScreenTurnsOnceEveryHoldIsLetGo()
    {
        std::shared_ptr<const void> first, second;
        {
            Stage display;
            QVERIFY(display.autoOrients());
            first = display.holdOrientation();
            second = display.holdOrientation();
            QVERIFY(!display.autoOrients());
            second.reset();
            QVERIFY(!display.autoOrients()); // one hold is left
            first.reset();
            QVERIFY(display.autoOrients());
            // Taken again so that a hold is still alive when the display is destroyed at the end
            // of this block.
            second = display.holdOrientation();
        }
        second.reset(); // a hold that outlives its display harms nothing
    }

    void aDrawingIsReadOnceAndLetGoWithItsLastPicture()
    {
        // The path is joined from adjacent literals at compile time, so COURSE_SOURCE_DIR must be
        // defined as a quoted string.
        const QString dot = QStringLiteral(COURSE_SOURCE_DIR "/tests/stage/data/dot.svg");
        // The count is shared by all pictures and not tied to one, so the test compares with the
        // value it finds at the start, not with zero.
        const int before = Picture::drawingsHeld();
        auto a = std::make_shared<Picture>();
        auto b = std::make_shared<Picture>();
        QVERIFY(a->load(dot));
        QVERIFY(b->load(dot));
        QCOMPARE(Picture::drawingsHeld(), before + 1);
        a.reset();
        QCOMPARE(Picture::drawingsHeld(), before + 1); // still shown by the other
        b.reset();
        QCOMPARE(Picture::drawingsHeld(), before);
        // Read again when shown again, and a file that is not there holds nothing.
        auto c = std::make_shared<Picture>();
        QVERIFY(c->load(dot));
        QVERIFY(!c->size().isEmpty());
        // The temporary picture dies at once, but the failed load must not leave an entry behind
        // either; the count below includes only the drawing held by c.
        QVERIFY(!std::make_shared<Picture>()->load(dot + ".missing.svg"));
        QCOMPARE(Picture::drawingsHeld(), before + 1);
    }

    // The order, bottom first, goes from a, b to c, a, b after the insert at 0, and to b, c, a
    // after the index change. Adding a again at 99 keeps three children, with a on top.
    void childOrderAndMoves()
    {
        auto root = std::make_shared<Container>();
        auto a = named("a"), b = named("b"), c = named("c");
        root->addChild(a);
        root->addChild(b);
        root->addChildAt(c, 0);
        QCOMPARE(root->getChildIndex(c.get()), 0);
        QCOMPARE(root->getChildIndex(b.get()), 2);
        root->setChildIndex(b.get(), 0);
        QCOMPARE(root->getChildAt(0), DisplayObjectPtr(b));
        root->addChildAt(a, 99); // clamped: on top
        QCOMPARE(root->getChildAt(2), DisplayObjectPtr(a));

        auto other = std::make_shared<Container>();
        other->addChild(a); // one parent at most: it moves
        QCOMPARE(root->numChildren(), 2);
        QCOMPARE(a->parent(), other.get());
        // The object now belongs to the other container, so the old parent no longer finds it and
        // must not detach it.
        QVERIFY(!root->removeChild(a.get()));
        // Taking a child out also clears its parent pointer, which would otherwise be left
        // pointing at a container that no longer holds it.
        QCOMPARE(root->removeChildAt(0), DisplayObjectPtr(b));
        QVERIFY(!b->parent());
    }

    // The expected numbers are positions in the child list that the test builds: txt, txt_1, _txt,
    // twin, twin, and a container holding deep. The query "txt_" is there because it is a prefix
    // of "txt_1".
    void childByNameIsExactDirectAndFirst_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("expectedIndex"); // -1: none
        QTest::newRow("exact name") << "txt" << 0;
        QTest::newRow("underscore differs") << "_txt" << 2;
        QTest::newRow("prefix is no match") << "txt_" << -1;
        QTest::newRow("case matters") << "TXT" << -1;
        QTest::newRow("first of two") << "twin" << 3;
        QTest::newRow("grandchildren are not searched") << "deep" << -1;
    }
    void childByNameIsExactDirectAndFirst()
    {
        QFETCH(QString, query);
        QFETCH(int, expectedIndex);
        auto root = std::make_shared<Container>();
        root->addChild(named("txt"));
        root->addChild(named("txt_1"));
        root->addChild(named("_txt"));
        root->addChild(named("twin"));
        root->addChild(named("twin"));
        auto inner = std::make_shared<Container>();
        inner->addChild(named("deep"));
        root->addChild(inner);
        // The result is compared by identity with the child at the expected index, which is how
        // the first twin is told from the second.
        const auto found = root->getChildByName(query);
        if (expectedIndex < 0)
            QVERIFY(!found);
        else
            QCOMPARE(found, root->getChildAt(expectedIndex));
    }

    // Layout sizes must not jump when a child is hidden or faded. The first box spans x -10 to 20
    // and y -20 to 20, the hidden one reaches x 110 and the faint one y 205, which gives 120 by
    // 225.
    void boundsCountHiddenScaledAndNegativeChildren()
    {
        auto c = std::make_shared<Container>();
        auto a = box(-10, -20, 30, 40); // reaches left of and above the origin
        auto hidden = box(100, 0, 10, 10);
        hidden->setVisible(false);
        auto faint = box(0, 200, 5, 5);
        faint->setAlpha(0.001);
        c->addChild(a);
        c->addChild(hidden);
        c->addChild(faint);
        QCOMPARE(*c->localBounds(), QRectF(-10, -20, 120, 225));

        // The child's scale and position are part of the parent's local box: 10 by 10 scaled by 2
        // and 3 at 50, 50. The container's own scale is not; it enters only in width and height,
        // so 0.5 turns 20 by 30 into 10 by 15.
        auto scaled = box(0, 0, 10, 10);
        scaled->setScaleXY(2, 3);
        scaled->setPosition(50, 50);
        auto c2 = std::make_shared<Container>();
        c2->addChild(scaled);
        QCOMPARE(*c2->localBounds(), QRectF(50, 50, 20, 30));
        c2->setScale(0.5);
        QCOMPARE(c2->width(), 10.0);
        QCOMPARE(c2->height(), 15.0);
        // An empty container has no box at all, which is different from a box of size zero; width
        // still reads as 0.
        QVERIFY(!std::make_shared<Container>()->localBounds());
        QCOMPARE(std::make_shared<Container>()->width(), 0.0);
    }

    // A stroke of width 2 is centred on the edge, so 1 lies outside on each side: 100 becomes 102
    // and 5 becomes 7.
    void strokeCountsFully()
    {
        auto s = std::make_shared<Shape>();
        s->addRect(QRectF(0, 0, 100, 5), solid(Qt::red), Stroke { 2, Qt::black });
        QCOMPARE(s->height(), 7.0);
        QCOMPARE(s->width(), 102.0);
    }

    // A quarter turn takes the point x, y to -y, x. The box then spans x -20 to 0 and y 0 to 10,
    // so width and height change places. The comparison leaves room for rounding in the rotation.
    void rotatedBoundsAreAxisAligned()
    {
        auto s = box(0, 0, 10, 20);
        s->setRotation(90);
        const QRectF b = s->boundsInParent();
        COMPARE_NEAR(b.width(), 20, 1e-9);
        COMPARE_NEAR(b.height(), 10, 1e-9);
        COMPARE_NEAR(b.left(), -20, 1e-9); // clockwise with y down swings it to the left
    }

    // The setter divides the target by the unscaled width, here 200: 400 gives 2 and 100 gives
    // 0.5. A negative target is clamped to scale 0 and does not mirror the object.
    void widthAndHeightSettersScale_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("expectedScale");
        QTest::newRow("double") << 400.0 << 2.0;
        QTest::newRow("fraction") << 100.0 << 0.5;
        QTest::newRow("negative size gives scale 0") << -5.0 << 0.0;
    }
    void widthAndHeightSettersScale()
    {
        QFETCH(double, target);
        QFETCH(double, expectedScale);
        auto c = std::make_shared<Container>();
        // The box starts at -50 to show that its extent counts, not its right edge at 150.
        c->addChild(box(-50, 0, 200, 80));
        c->setScaleY(0.7);
        c->setWidth(target);
        QCOMPARE(c->scaleX(), expectedScale);
        QCOMPARE(c->scaleY(), 0.7); // the other axis stays: "proportional" is the caller's copy
        // For the negative target the width reads back as 0 and not as -5, so only positive
        // targets can be compared.
        if (target > 0)
            QCOMPARE(c->width(), target);
    }

    // There is no width or height to divide by, so the setters leave the scale alone; the size
    // asked for isn't remembered here.
    void emptyObjectKeepsItsScale()
    {
        auto c = std::make_shared<Container>();
        c->setWidth(300);
        c->setHeight(300);
        QCOMPARE(c->scaleX(), 1.0);
        QCOMPARE(c->scaleY(), 1.0);
    }

    // Each level scales first and then shifts. The point 10, 10 becomes 5, 10 by the inner scale,
    // 10, 15 by the inner position, and 30, 70 after the outer scale of 2 and shift of 10, 40.
    // globalToLocal undoes these steps.
    void pointsMapThroughEveryAncestor()
    {
        auto root = std::make_shared<Container>();
        auto zoomed = std::make_shared<Container>();
        zoomed->setScale(2);
        zoomed->setPosition(10, 40);
        auto inner = std::make_shared<Container>();
        inner->setPosition(5, 5);
        inner->setScaleX(0.5);
        root->addChild(zoomed);
        zoomed->addChild(inner);
        QCOMPARE(
            inner->localToGlobal(QPointF(10, 10)), QPointF(10 + 2 * (5 + 5), 40 + 2 * (5 + 10)));
        QCOMPARE(inner->globalToLocal(QPointF(30, 70)), QPointF(10, 10));
        // Without content the result is an empty rectangle and not a point at the object's
        // position.
        QCOMPARE(inner->getBounds(nullptr), QRectF());
        inner->addChild(box(0, 0, 10, 10));
        // Null asks for global coordinates: the origin lands on 20, 50 and the x scales 0.5 and 2
        // cancel out. Relative to the zoomed parent, only the inner object's own scale and
        // position count.
        QCOMPARE(inner->getBounds(nullptr), QRectF(20, 50, 10, 20));
        QCOMPARE(inner->getBounds(zoomed.get()), QRectF(5, 5, 5, 10));
    }

    // Opacity and visibility are separate states, so visible() can't be used to ask whether
    // something can be seen.
    void alphaNeverChangesVisibility()
    {
        auto s = box(0, 0, 1, 1);
        s->setAlpha(0);
        QVERIFY(s->visible());
    }

    // Frames are numbered from 1, and the clip under test has four, so any number is pulled into
    // the range 1 to 4.
    void gotoAndStopClampsAndLabelsMatchExactly_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("expected");
        QTest::newRow("below one is one") << -3 << 1;
        QTest::newRow("past the end is the last") << 99 << 4;
        QTest::newRow("inside") << 3 << 3;
    }
    void gotoAndStopClampsAndLabelsMatchExactly()
    {
        QFETCH(int, frame);
        QFETCH(int, expected);
        int made = 0;
        Clip clip;
        clip.setFrames(frames({ { "", {} }, { "_20000", {} }, { "", {} }, { "OK", {} } }, made));
        clip.gotoAndStop(frame);
        QCOMPARE(clip.currentFrame(), expected);
        clip.gotoAndStop(QStringLiteral("ok")); // labels are exact: unknown is a quiet no-op
        QCOMPARE(clip.currentFrame(), expected);
        clip.gotoAndStop(QStringLiteral("OK"));
        QCOMPARE(clip.currentFrame(), 4);
    }

    // Frame 3 has no label of its own, so the search goes back to "a" on frame 2. On frame 1
    // nothing lies before it.
    void currentLabelLooksBack()
    {
        int made = 0;
        Clip clip;
        clip.setFrames(frames({ { "", {} }, { "a", {} }, { "", {} }, { "b", {} } }, made));
        QVERIFY(clip.currentLabel().isNull()); // none before: null, not ""
        clip.gotoAndStop(3);
        QCOMPARE(clip.currentLabel(), QStringLiteral("a"));
        clip.gotoAndStop(4);
        QCOMPARE(clip.currentLabel(), QStringLiteral("b"));
        // The list holds only labelled frames, each with its number counted from 1, which is why
        // "b" is entry 1 but frame 4.
        const auto labels = clip.currentLabels();
        QCOMPARE(labels.size(), size_t(2));
        QCOMPARE(labels[1], std::make_pair(QStringLiteral("b"), 4));
    }

    // A part lives for a run of neighbouring frames that name its key. Here "bg" is made once for
    // all four frames, while "mark" is made for frame 1 and again for frame 4, three objects in
    // all.
    void partOnConsecutiveFramesIsOneObject()
    {
        int made = 0;
        Clip clip;
        clip.setFrames(frames({ { "", { "mark", "bg" } }, { "", { "mark", "bg" } },
                                  { "", { "bg" } }, { "", { "mark", "bg" } } },
            made));
        // setFrames shows the first frame at once, so its two parts exist before any gotoAndStop.
        QCOMPARE(made, 2);
        // This pointer also keeps the first object alive after frame 3 drops it. Its address can't
        // then be used again for the new part, which makes the inequality check below reliable.
        auto mark = clip.child<Clip>("mark");
        mark->setX(33); // state set by code
        clip.gotoAndStop(2);
        QCOMPARE(made, 2);
        QCOMPARE(clip.child<Clip>("mark"), mark);
        QCOMPARE(clip.child<Clip>("mark")->x(), 33.0);
        clip.gotoAndStop(3);
        QVERIFY(!clip.getChildByName("mark")); // only while a frame shows it
        clip.gotoAndStop(4);
        QCOMPARE(made, 3);
        QVERIFY(clip.child<Clip>("mark") != mark);
        QCOMPARE(clip.child<Clip>("mark")->x(), 0.0);
    }

    // The new part goes between the two kept ones, so keeping objects must not mean adding new
    // ones on top. The child added by code isn't named by any frame and stays above them, moving
    // from index 2 to 3.
    void frameOrderIsKeptAndCodeChildrenStay()
    {
        int made = 0;
        Clip clip;
        clip.setFrames(
            frames({ { "", { "back", "front" } }, { "", { "back", "middle", "front" } } }, made));
        auto mine = named("mine");
        clip.addChild(mine);
        clip.gotoAndStop(2);
        QCOMPARE(clip.getChildIndex(clip.getChildByName("back").get()), 0);
        QCOMPARE(clip.getChildIndex(clip.getChildByName("middle").get()), 1);
        QCOMPARE(clip.getChildIndex(clip.getChildByName("front").get()), 2);
        QCOMPARE(clip.getChildIndex(mine.get()), 3);
    }

    // Frames 1 and 2 are one run of "a", so the removal holds on frame 2. Frame 3 ends the run,
    // and on frame 4 the part is made afresh.
    void partTakenOutByCodeStaysOutWhileItStandsOn()
    {
        int made = 0;
        Clip clip;
        clip.setFrames(
            frames({ { "", { "a" } }, { "", { "a" } }, { "", {} }, { "", { "a" } } }, made));
        clip.removeChild(clip.getChildByName("a").get());
        clip.gotoAndStop(2);
        QVERIFY(!clip.getChildByName("a"));
        clip.gotoAndStop(3);
        clip.gotoAndStop(4);
        QVERIFY(clip.getChildByName("a"));
    }

    void boundsFollowAFrameChangeAtOnce()
    {
        Clip clip;
        std::vector<FrameSpec> f(2);
        // The factories return plain shapes here, so a part needn't be a clip.
        f[0].parts.push_back({ "small", [] { return box(0, 0, 10, 10); } });
        f[1].parts.push_back({ "big", [] { return box(0, 0, 300, 40); } });
        clip.setFrames(std::move(f));
        QCOMPARE(clip.width(), 10.0);
        clip.gotoAndStop(2);
        QCOMPARE(clip.width(), 300.0);
        // Going back is checked too, since a width kept from frame 2 would still read 300.
        clip.gotoAndStop(1);
        QCOMPARE(clip.width(), 10.0);
    }

    // Each change is a list of steps split at spaces. Moving the grandchild to x 200 makes the
    // right edge 210; redrawing it 50 wide at x 100 makes it 150. Turning the child maps 0 to 110
    // onto -110 to 0, and joined with the root's own 10 by 10 box this gives x -110 and width 120.
    // In the last row 100 + 5 + 10 gives 115.
    void boundsReadBeforeFollowEveryChangeBelow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("nothing") << "" << QRectF(0, 0, 110, 110);
        QTest::newRow("grandchild moved") << "move" << QRectF(0, 0, 210, 110);
        QTest::newRow("grandchild scaled") << "scale" << QRectF(0, 0, 120, 120);
        QTest::newRow("grandchild redrawn") << "redraw" << QRectF(0, 0, 150, 110);
        QTest::newRow("child turned") << "turn" << QRectF(-110, 0, 120, 110);
        QTest::newRow("grandchild hidden: still counts") << "hide" << QRectF(0, 0, 110, 110);
        QTest::newRow("hidden grandchild moved") << "hide move" << QRectF(0, 0, 210, 110);
        QTest::newRow("grandchild taken out") << "remove" << QRectF(0, 0, 10, 10);
        QTest::newRow("grandchild added") << "add" << QRectF(0, 0, 310, 110);
        QTest::newRow("great-grandchild's frame changed") << "frame" << QRectF(0, 0, 400, 110);
        QTest::newRow("great-grandchild moved in a moved child")
            << "clipmove innermove" << QRectF(0, 0, 115, 110);
    }
    void boundsReadBeforeFollowEveryChangeBelow()
    {
        // The box of a container is kept between reads; any change below it must show in
        // the next read, however deep it lies.
        QFETCH(QString, change);
        QFETCH(QRectF, bounds);
        auto root = std::make_shared<Container>();
        root->addChild(box(0, 0, 10, 10));
        auto mid = std::make_shared<Container>();
        root->addChild(mid);
        auto grand = box(0, 0, 10, 10);
        grand->setPosition(100, 100);
        mid->addChild(grand);
        auto clip = std::make_shared<Clip>();
        std::vector<FrameSpec> f(2);
        f[0].parts.push_back({ "small", [] { return box(0, 0, 10, 10); } });
        f[1].parts.push_back({ "big", [] { return box(0, 0, 400, 40); } });
        clip->setFrames(std::move(f));
        auto inner = std::make_shared<Container>();
        inner->addChild(clip);
        mid->addChild(inner);
        // These reads do more than check the start: they fill the kept boxes of root and mid.
        // Without them the reads at the end would compute everything anew and couldn't show a
        // stale box.
        QCOMPARE(*root->localBounds(), QRectF(0, 0, 110, 110));
        QCOMPARE(*mid->localBounds(), QRectF(0, 0, 110, 110));

        // Nothing is read between two steps, so in the rows with two steps the second change meets
        // boxes already marked by the first.
        for (const QString& step : change.split(u' ', Qt::SkipEmptyParts)) {
            if (step == u"move")
                grand->setX(200);
            else if (step == u"scale")
                grand->setScale(2);
            else if (step == u"redraw")
                grand->addRect(QRectF(0, 0, 50, 10), solid(Qt::red));
            else if (step == u"turn")
                mid->setRotation(90);
            else if (step == u"hide")
                grand->setVisible(false);
            else if (step == u"remove")
                mid->removeChild(grand.get());
            else if (step == u"add")
                mid->addChild(box(300, 0, 10, 10));
            else if (step == u"frame")
                clip->gotoAndStop(2);
            else if (step == u"clipmove")
                clip->setX(100);
            else if (step == u"innermove")
                inner->setX(5);
        }
        QCOMPARE(*root->localBounds(), bounds);
        QCOMPARE(root->width(), bounds.width());
    }

    // Revisions are compared only for being different. The child's own content revision must hold
    // still on a move, so a picture kept of the child stays usable, while the parent's tree
    // revision must change.
    void revisionsTellWhatChanged()
    {
        auto root = std::make_shared<Container>();
        auto child = box(0, 0, 5, 5);
        root->addChild(child);
        const auto rootBefore = root->treeRevision();
        const auto childContent = child->contentRevision();
        child->setX(4); // a move changes the parent's picture, not the child's own
        QVERIFY(root->treeRevision() != rootBefore);
        QCOMPARE(child->contentRevision(), childContent);
        child->addRect(QRectF(0, 0, 1, 1), solid(Qt::red));
        QVERIFY(child->contentRevision() != childContent);
    }
};

// This main creates an application object, unlike the ones of the clock and event tests.
QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
