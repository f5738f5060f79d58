/*
 * Loads the shipped symbols in the first test and draws each of them in the second, which relies
 * on the shared ArtworkLibrary instance already being filled. Every symbol gets a stage of its own
 * and is saved before its pixels are examined, so one that fails for lack of ink still leaves its
 * picture behind.
 */
#include "CourseAssets.h"
#include "artwork/ArtworkLibrary.h"
#include "display/Clip.h"
#include "display/Fonts.h"
#include "display/Stage.h"
#include "render/Renderer.h"
#include "time/Clock.h"

#include <QDir>
#include <QTest>

using namespace stage;

// The whole shipped symbol library: it must load without a single error, and every symbol
// renders to a PNG under build/artwork-png for designers to look at.
class TestArtworkAssets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::install(); }

    void libraryLoadsWithoutErrors()
    {
        const bool ok = course::loadArtwork();
        QStringList problems;
        for (const auto& e : ArtworkLibrary::instance().errors())
            problems << e.toString();
        QVERIFY2(ok && problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(ArtworkLibrary::instance().has("ExampleCard"));
    }

    void everySymbolRendersWithInk()
    {
        Clock clock;
        const QString out = QStringLiteral(COURSE_BINARY_DIR "/artwork-png");
        QDir().mkpath(out);
        for (const QString& name : ArtworkLibrary::instance().symbolNames()) {
            Stage stage;
            auto obj = ArtworkLibrary::instance().create(name);
            QVERIFY2(obj, qPrintable(name));
            stage.addChild(obj);
            const QRectF box = obj->getBounds(&stage);
            // Moves the drawing 8 px inside the image, wherever its origin lies: a box from -20 to
            // 80 shifts by 28 and gets an image 116 wide.
            obj->setPosition(-box.left() + 8, -box.top() + 8);
            const QSize size(
                std::max(16, int(box.width()) + 16), std::max(16, int(box.height()) + 16));
            Renderer r;
            const QImage img = r.renderToImage(stage, size, QColor(0xee, 0xee, 0xee));
            QVERIFY2(img.save(out + "/" + name + ".png"), qPrintable(name));
            bool ink = false;
            for (int y = 0; y < img.height() && !ink; ++y)
                for (int x = 0; x < img.width() && !ink; ++x)
                    ink = img.pixel(x, y) != QColor(0xee, 0xee, 0xee).rgb();
            // A symbol with empty bounds may stay blank.
            QVERIFY2(ink || box.isEmpty(), qPrintable(name + " draws nothing"));
        }
        // Asked again, since creating or drawing a symbol could add errors after the load.
        QVERIFY(ArtworkLibrary::instance().errors().empty());
    }
};

QTEST_MAIN(TestArtworkAssets)
#include "tst_artwork_assets.moc"
