#include "display/Clip.h"
#include "display/Fonts.h"
#include "display/Picture.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"
#include "render/Renderer.h"
#include "time/Clock.h"

#include <QTest>

using namespace stage;

namespace {
const QString Data = QStringLiteral(COURSE_SOURCE_DIR "/tests/stage/data");

// A page like the course's: a background, a picture and some text, cached as one image.
std::shared_ptr<Clip> makePage()
{
    auto page = std::make_shared<Clip>();
    page->setCacheAsBitmap(true);
    page->addChild(Shape::rect(QRectF(0, 0, 300, 200), QColor("#f6f1e7")));
    auto pict = std::make_shared<Picture>();
    pict->load(Data + "/dot.svg");
    pict->setPosition(20, 20);
    page->addChild(pict);
    auto text = std::make_shared<TextBox>();
    text->setName("_txt");
    TextFormat f;
    f.size = 20;
    text->setDefaultFormat(f);
    text->setBoxSize(260, 40);
    text->setPosition(20, 100);
    text->setText("Recht auf Leben");
    page->addChild(text);
    return page;
}

int maxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({ worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return worst;
}
} // namespace

class TestRenderer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::install(); }

    void cachedFramesMatchDirectPainting()
    {
        Clock clock;
        Stage stage;
        auto page = makePage();
        page->setPosition(10, 30);
        stage.addChild(page);
        Renderer cached, direct;
        direct.setCaching(false);
        const QImage first = cached.renderToImage(stage, { 320, 240 });
        const QImage second = cached.renderToImage(stage, { 320, 240 });
        const QImage reference = direct.renderToImage(stage, { 320, 240 });
        QCOMPARE(cached.lastStats().rebuilt, 0);
        QVERIFY(cached.lastStats().blits >= 1);
        QCOMPARE(second, first);
        QVERIFY2(
            maxDifference(first, reference) <= 2, "the cached page must look as painted directly");
    }

    void movingACachedPageIsABlitAndAChangeRebuildsIt()
    {
        Clock clock;
        Stage stage;
        auto page = makePage();
        stage.addChild(page);
        Renderer r;
        r.renderToImage(stage, { 320, 240 });
        page->setX(17); // a slide: no repaint of the page's content
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 0);
        QCOMPARE(r.lastStats().direct, 0);
        page->child<TextBox>("_txt")->setText("Verbot der Folter");
        r.renderToImage(stage, { 320, 240 });
        QVERIFY(r.lastStats().rebuilt >= 1);
    }

    void partsGetImagesOnlyOnceTheirPageChanges()
    {
        Clock clock;
        Stage stage;
        auto page = makePage();
        stage.addChild(page);
        Renderer r;
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 1); // the page alone, painted from its parts
        auto text = page->child<TextBox>("_txt");
        text->setText("Verbot der Folter");
        const QImage changed = r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 3); // the page again, its picture and its text
        text->setText("Recht auf Freiheit");
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 2); // the picture is a blit now
        text->setText("Verbot der Folter");
        QCOMPARE(r.renderToImage(stage, { 320, 240 }), changed);
    }

    void aPageNoLongerKeptAsAnImageLetsItGo()
    {
        // A page at rest is drawn from its parts; its image of the fade must not stay behind
        // beside theirs.
        Clock clock;
        Stage stage;
        auto page = makePage();
        stage.addChild(page);
        Renderer r;
        r.renderToImage(stage, { 320, 240 });
        const qint64 pageBytes = 300 * 200 * 4;
        QVERIFY(r.lastStats().keptBytes >= pageBytes);
        page->setCacheAsBitmap(false);
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 2); // its picture and its text
        QVERIFY2(r.lastStats().keptBytes < pageBytes,
            qPrintable(QString::number(r.lastStats().keptBytes)));
        // Gone, nothing of it is kept.
        stage.removeChildren();
        page.reset();
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().keptBytes, 0);
    }

    void aStripOfManyScreensIsNotOneImage()
    {
        // Three screens wide: painted from its parts, which keep their own images, and
        // looking the same as if painted directly.
        Clock clock;
        Stage stage;
        auto strip = makePage();
        strip->addChild(Shape::rect(QRectF(0, 0, 960, 20), QColor("#c8102e")));
        stage.addChild(strip);
        Renderer r, direct;
        direct.setCaching(false);
        const QImage shown = r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 2); // the picture and the text, not the strip
        r.renderToImage(stage, { 320, 240 });
        QCOMPARE(r.lastStats().rebuilt, 0);
        QVERIFY(maxDifference(shown, direct.renderToImage(stage, { 320, 240 })) <= 2);
        // On a screen it fits twice, it is one image again.
        r.renderToImage(stage, { 640, 480 });
        QCOMPARE(r.lastStats().rebuilt, 1);
    }

    void pageMovedBetweenFramesLandsOnWholePixels()
    {
        Clock clock;
        Stage stage;
        auto page = std::make_shared<Clip>();
        page->setCacheAsBitmap(true);
        page->addChild(Shape::rect(QRectF(0, 0, 10, 10), Qt::black));
        stage.addChild(page);
        page->setX(20.4);
        Renderer r;
        const QImage img = r.renderToImage(stage, { 64, 16 });
        QCOMPARE(img.pixelColor(20, 5), QColor(Qt::black));
        QCOMPARE(img.pixelColor(29, 5), QColor(Qt::black));
        QCOMPARE(img.pixelColor(30, 5), QColor(Qt::white));
    }

    void maskClipsAndHiddenAndAlphaAreHonoured()
    {
        Clock clock;
        Stage stage;
        auto masked = std::make_shared<Clip>();
        masked->addChild(Shape::rect(QRectF(0, 0, 100, 20), Qt::red));
        auto mask = Shape::rect(QRectF(0, 0, 50, 20), Qt::black);
        masked->addChild(mask);
        masked->setMask(mask);
        stage.addChild(masked);
        auto hidden = Shape::rect(QRectF(0, 30, 100, 20), Qt::green);
        hidden->setVisible(false);
        stage.addChild(hidden);
        auto faint = Shape::rect(QRectF(0, 60, 100, 20), Qt::black);
        faint->setAlpha(0.5);
        stage.addChild(faint);

        Renderer r;
        const QImage img = r.renderToImage(stage, { 100, 100 });
        QCOMPARE(img.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(img.pixelColor(80, 10), QColor(Qt::white)); // outside the mask
        QCOMPARE(img.pixelColor(10, 40), QColor(Qt::white)); // hidden
        const int grey = img.pixelColor(10, 70).red();
        QVERIFY(grey > 120 && grey < 135);
        // The mask moves with its object.
        masked->setX(30);
        const QImage moved = r.renderToImage(stage, { 100, 100 });
        QCOMPARE(moved.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(moved.pixelColor(70, 10), QColor(Qt::red));
        QCOMPARE(moved.pixelColor(90, 10), QColor(Qt::white));
    }

    void objectsAtNoRealPlaceAreNotDrawn_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QColor>("beside");
        QTest::newRow("position NaN") << qQNaN() << 1.0 << QColor(Qt::white);
        QTest::newRow("position infinite") << -qInf() << 1.0 << QColor(Qt::white);
        QTest::newRow("scale infinite") << 0.0 << qInf() << QColor(Qt::white);
        QTest::newRow("scale NaN") << 0.0 << qQNaN() << QColor(Qt::white);
        // Finite and over the display, but beyond what whole pixels in int can hold: drawn
        // without an image of its own (what the painter makes of such sizes is its own
        // business, so the pixel beside is not looked at).
        QTest::newRow("huge over the display") << -1e14 << 1e12 << QColor();
    }
    void objectsAtNoRealPlaceAreNotDrawn()
    {
        QFETCH(double, x);
        QFETCH(double, scale);
        QFETCH(QColor, beside);
        Clock clock;
        Stage stage;
        auto page = makePage(); // cached as one image, so its pixel box is taken
        page->setX(x);
        page->setScaleXY(scale, scale);
        stage.addChild(page);
        auto lost = Shape::rect(QRectF(0, 0, 10, 10), Qt::red);
        lost->setPosition(x, 0);
        lost->setScaleXY(scale, scale);
        stage.addChild(lost);
        stage.addChild(Shape::rect(QRectF(0, 0, 10, 10), Qt::blue));
        Renderer r;
        const QImage img = r.renderToImage(stage, { 20, 10 });
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::blue));
        if (beside.isValid())
            QCOMPARE(img.pixelColor(15, 5), beside);
        // The container's own box leaves out what has no real place.
        QVERIFY(stage.localBounds() && std::isfinite(stage.localBounds()->width()));
    }

    void zoomedPageIsRenderedSharpAtItsScale()
    {
        // A cached image is made at the scale it is shown at, not stretched from 1:1.
        Clock clock;
        Stage stage;
        auto zoom = std::make_shared<Clip>();
        auto page = makePage();
        zoom->addChild(page);
        stage.addChild(zoom);
        Renderer r;
        r.renderToImage(stage, { 320, 240 });
        zoom->setScale(2);
        r.renderToImage(stage, { 640, 480 });
        QVERIFY(r.lastStats().rebuilt >= 1);
        Renderer direct;
        direct.setCaching(false);
        QVERIFY(maxDifference(
                    r.renderToImage(stage, { 640, 480 }), direct.renderToImage(stage, { 640, 480 }))
            <= 2);
    }
};

QTEST_MAIN(TestRenderer)
#include "tst_renderer.moc"
