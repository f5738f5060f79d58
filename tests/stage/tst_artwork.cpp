#include "artwork/ArtworkLibrary.h"
#include "artwork/PathData.h"
#include "artwork/Registry.h"
#include "display/Button.h"
#include "display/Clip.h"
#include "display/Fonts.h"
#include "display/Picture.h"
#include "display/Shape.h"
#include "display/TextBox.h"

#include "Near.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QTemporaryDir>
#include <QTest>

using namespace stage;

namespace {
const QString Data = QStringLiteral(COURSE_SOURCE_DIR "/tests/stage/data");

QByteArray readData(const QString& name)
{
    QFile f(Data + "/" + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A page class bound to its artwork, as every page of the course is.
class _99000 : public Clip {
public:
    _99000()
        : Clip(QStringLiteral("_99000"))
    {
        partsAtConstruction = numChildren();
    }
    int partsAtConstruction = 0;
};

// A class that makes, in its own code, a symbol whose artwork places the class again: a
// cycle that only shows while building.
class _98000 : public Clip {
public:
    _98000()
        : Clip(QStringLiteral("_98000"))
    {
        addChild(ArtworkLibrary::instance().create(QStringLiteral("Frame98")));
    }
};

// The marked box that stands in for broken artwork, wherever it lies below `o`.
const TextBox* errorBoxIn(const DisplayObject& o)
{
    if (auto* t = dynamic_cast<const TextBox*>(&o); t && t->text().startsWith("Artwork error"))
        return t;
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children()) {
            if (const TextBox* found = errorBoxIn(*child))
                return found;
        }
    }
    return nullptr;
}

// Symbol files in a folder of their own.
struct Folder {
    QTemporaryDir dir;
    void write(const QString& name, const QByteArray& json)
    {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
};

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fonts::install(); }
    void init()
    {
        ArtworkLibrary::instance().clear();
        Registry::instance().clear();
    }

    void symbolBecomesAClipWithNamedParts()
    {
        auto& lib = ArtworkLibrary::instance();
        QVERIFY2(lib.loadJson(readData("library.json"), "test.json", Data),
            qPrintable(lib.errors().empty() ? "" : lib.errors()[0].toString()));
        auto card = std::dynamic_pointer_cast<Clip>(lib.create("Card"));
        QVERIFY(card);
        QCOMPARE(card->numChildren(), 4);
        auto bg = card->child<Shape>("bg");
        QVERIFY(bg);
        QCOMPARE(bg->width(), 200.0);
        auto txt = card->child<TextBox>("_txt");
        QVERIFY(txt);
        QCOMPARE(txt->x(), 10.0);
        QCOMPARE(txt->defaultFormat().size, 18);
        QVERIFY(txt->defaultFormat().bold);
        QCOMPARE(txt->text(), QStringLiteral("Artikel 1\rPflicht"));
        auto pict = card->child<Picture>("pict");
        QVERIFY(pict && !pict->isNull());
        QCOMPARE(pict->width(), 40.0);
        QVERIFY(pict->underText()); // the designer's word that text may lie on it
        auto mark = card->child<Clip>("mark");
        QVERIFY(mark);
        QCOMPARE(mark->currentFrame(), 2);
        QCOMPARE(mark->currentLabel(), QStringLiteral("NOK"));
        QCOMPARE(mark->totalFrames(), 2);
    }

    void namedInstanceSurvivesTheParentsFrameChange()
    {
        auto& lib = ArtworkLibrary::instance();
        QVERIFY(lib.loadJson(readData("library.json"), "test.json", Data));
        auto toggle = std::dynamic_pointer_cast<Clip>(lib.create("Toggle"));
        auto knob = toggle->child<Clip>("knob");
        knob->gotoAndStop("NOK");
        toggle->gotoAndStop(2);
        QCOMPARE(toggle->child<Clip>("knob"), knob);
        QCOMPARE(knob->currentFrame(), 2);
        QCOMPARE(toggle->numChildren(), 1);
    }

    void buttonSymbolMakesAButton()
    {
        auto& lib = ArtworkLibrary::instance();
        QVERIFY(lib.loadJson(readData("library.json"), "test.json", Data));
        auto go = std::dynamic_pointer_cast<Button>(lib.create("Go"));
        QVERIFY(go);
        QVERIFY(go->hitArea(QPointF(-5, -5))); // the hit look reaches beyond the up look
        QVERIFY(!go->hitArea(QPointF(95, 5)));
        QVERIFY(go->upState() && go->downState() && go->hitState());
        QVERIFY(!go->overState());
    }

    void registeredClassIsBoundAndUsedForInstances()
    {
        auto& lib = ArtworkLibrary::instance();
        Registry::instance().add<_99000>("_99000");
        QVERIFY(lib.loadJson(readData("library.json"), "test.json", Data));
        auto page = Registry::instance().create<_99000>("_99000");
        QVERIFY(page);
        QCOMPARE(page->partsAtConstruction, 1); // frame 1 exists when the class's own code runs
        QCOMPARE(page->currentFrame(), 1);
        auto holder = std::dynamic_pointer_cast<Clip>(lib.create("Holder"));
        QVERIFY(holder->child<_99000>("page"));
        QVERIFY(!Registry::instance().create("_12345"));
    }

    void badArtworkNamesFileSymbolAndField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("words");
        // Each case is a small symbol file with one fault, in data/bad-artwork.json.
        for (const QJsonValue& v : QJsonDocument::fromJson(readData("bad-artwork.json")).array()) {
            const QJsonObject c = v.toObject();
            QTest::newRow(qPrintable(c["row"].toString()))
                << c["json"].toString().toUtf8() << c["symbol"].toString() << c["field"].toString()
                << c["words"].toString();
        }
    }
    void badArtworkNamesFileSymbolAndField()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, symbol);
        QFETCH(QString, field);
        QFETCH(QString, words);
        auto& lib = ArtworkLibrary::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        QVERIFY(!lib.loadJson(json, "pages.json", Data));
        QVERIFY(!lib.errors().empty());
        const ArtworkError& e = lib.errors().front();
        QCOMPARE(e.file, QStringLiteral("pages.json"));
        QCOMPARE(e.symbol, symbol);
        QCOMPARE(e.field, field);
        QVERIFY2(e.toString().contains(words), qPrintable(e.toString()));
    }

    void missingSymbolShowsAMarkedPlaceholder()
    {
        auto& lib = ArtworkLibrary::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*_30105.*"));
        Clip page(QStringLiteral("_30105"));
        QVERIFY(page.numChildren() > 0); // never a silently empty page
        QVERIFY(page.width() > 0);
        auto text = std::dynamic_pointer_cast<TextBox>(page.getChildAt(1));
        QVERIFY(text && text->text().contains("_30105"));
        QVERIFY(!lib.errors().empty());
        QCOMPARE(lib.errors().back().symbol, QStringLiteral("_30105"));
    }

    void symbolCycleIsShownAsTheMarkedBoxAndNotBuilt_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("boxNames");
        QTest::newRow("symbol placing itself") << QByteArray(
            R"({"symbols":{"A":{"parts":[{"type":"instance","name":"a","symbol":"A"}]}}})")
                                               << "A"
                                               << "A";
        QTest::newRow("two symbols placing each other") << QByteArray(
            R"({"symbols":{"D":{"parts":[{"type":"instance","name":"e","symbol":"E"}]},)"
            R"("E":{"parts":[{"type":"instance","name":"d","symbol":"D"}]}}})")
                                                        << "D"
                                                        << "D";
        QTest::newRow("cycle on a later frame") << QByteArray(
            R"({"symbols":{"F":{"frames":[{},{"parts":[{"type":"instance","symbol":"F"}]}]}}})")
                                                << "F"
                                                << "F";
        QTest::newRow("button placing itself in a look") << QByteArray(
            R"({"symbols":{"B":{"button":{"up":[{"type":"instance","symbol":"B"}]}}}})")
                                                         << "B"
                                                         << "B";
        // Only the symbols on the cycle are refused; one that places them still shows.
        QTest::newRow("sound symbol around a cycle") << QByteArray(
            R"({"symbols":{"Outer":{"parts":[{"type":"rect","width":5,"height":5,"fill":"#000000"},)"
            R"({"type":"instance","name":"inner","symbol":"A"}]},)"
            R"("A":{"parts":[{"type":"instance","symbol":"A"}]}}})")
                                                     << "Outer"
                                                     << "A";
    }
    void symbolCycleIsShownAsTheMarkedBoxAndNotBuilt()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, shown);
        QFETCH(QString, boxNames);
        auto& lib = ArtworkLibrary::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        QVERIFY(!lib.loadJson(json, "loop.json", Data));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        const DisplayObjectPtr made = lib.create(shown);
        QVERIFY(made);
        const TextBox* box = errorBoxIn(*made);
        QVERIFY2(box, "no marked box");
        QVERIFY2(box->text().contains(boxNames) && box->text().contains("contains itself"),
            qPrintable(box->text()));
        QVERIFY(made->width() > 0);
        QCOMPARE(lib.errors().back().symbol, boxNames);
    }

    void classMakingItsOwnPlaceInCodeIsRefusedOnce()
    {
        auto& lib = ArtworkLibrary::instance();
        Registry::instance().add<_98000>("_98000");
        QVERIFY(lib.loadJson(
            R"({"symbols":{"_98000":{"parts":[]},)"
            R"("Frame98":{"parts":[{"type":"instance","name":"page","symbol":"_98000"}]}}})",
            "loop.json", Data));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*Frame98 > _98000 > Frame98.*"));
        auto page = Registry::instance().create<_98000>("_98000");
        QVERIFY(page);
        // The page, its frame, the page again inside it, and there the frame is refused.
        QVERIFY(errorBoxIn(*page));
        QCOMPARE(lib.errors().size(), size_t(1));
        QCOMPARE(lib.errors().back().symbol, QStringLiteral("Frame98"));
    }

    void filesOutsideTheFirstLoadAtTheirFirstNeed_data()
    {
        QTest::addColumn<QString>("need");
        QTest::newRow("a symbol of a later file made") << "create";
        QTest::newRow("a symbol of a later file looked for") << "has";
        QTest::newRow("the errors asked for") << "errors";
        QTest::newRow("every name asked for") << "names";
    }
    void filesOutsideTheFirstLoadAtTheirFirstNeed()
    {
        QFETCH(QString, need);
        Folder folder;
        folder.write("a.json",
            R"({"palette":{"ink":"#111111"},"symbols":{"Start":{"parts":[)"
            R"({"type":"rect","width":5,"height":5,"fill":"@ink"}]}}})");
        folder.write("b.json",
            R"({"palette":{"ink":"#ff0000","leaf":"#00aa00"},"symbols":{"Later":{"parts":[)"
            R"({"type":"rect","width":5,"height":5,"fill":"@leaf"},)"
            R"({"type":"rect","width":5,"height":5,"fill":"@ink"}]}}})");
        folder.write("c.json", R"({"symbols":{"Broken":{"parts":[{"type":"blob"}]}}})");
        auto& lib = ArtworkLibrary::instance();
        QVERIFY(lib.loadFolder(folder.dir.path(), { "a.json" }));
        QCOMPARE(lib.pendingFiles(), 2);
        QVERIFY(lib.create("Start"));
        QCOMPARE(lib.pendingFiles(), 2); // what the first file holds needs nothing else

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*Broken.*"));
        if (need == "create")
            QVERIFY(std::dynamic_pointer_cast<Clip>(lib.create("Later"))->numChildren() == 2);
        else if (need == "has")
            QVERIFY(lib.has("Later"));
        else if (need == "errors")
            QCOMPARE(lib.errors().size(), size_t(1));
        else
            QVERIFY(lib.symbolNames().contains("Later"));
        QCOMPARE(lib.pendingFiles(), 0);
        QCOMPARE(lib.errors().size(), size_t(1));
        QCOMPARE(lib.errors().back().symbol, QStringLiteral("Broken"));
        // A later file's colours add to the first ones and never change one in use.
        const auto& later = lib.symbol("Later")->frames.at(0).parts;
        QCOMPARE(later.at(0).fill.color(), QColor("#00aa00"));
        QCOMPARE(later.at(1).fill.color(), QColor("#111111"));
        QCOMPARE(lib.symbol("Start")->frames.at(0).parts.at(0).fill.color(), QColor("#111111"));
        // A second start in the same process reads its first file again, and nothing waits.
        QVERIFY(lib.loadFolder(folder.dir.path(), { "a.json" }));
        QCOMPARE(lib.pendingFiles(), 0);
        QCOMPARE(lib.errors().size(), size_t(1));
    }

    void aFirstFilePlacingALaterSymbolLoadsItAtOnce()
    {
        // Checked as one library: no unknown symbol, and a cycle through both files is found
        // before anything of it is built.
        Folder folder;
        folder.write("a.json",
            R"({"symbols":{"Start":{"parts":[{"type":"instance","name":"p","symbol":"Pane"}]}}})");
        folder.write("b.json",
            R"({"symbols":{"Pane":{"parts":[{"type":"instance","name":"s","symbol":"Start"}]}}})");
        auto& lib = ArtworkLibrary::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*contains itself.*"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*contains itself.*"));
        QVERIFY(!lib.loadFolder(folder.dir.path(), { "a.json" }));
        QCOMPARE(lib.pendingFiles(), 0);
        QCOMPARE(lib.errors().size(), size_t(2));
        for (const ArtworkError& e : lib.errors())
            QVERIFY2(!e.message.contains("unknown"), qPrintable(e.toString()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*contains itself.*"));
        QVERIFY(errorBoxIn(*lib.create("Start")));
    }

    void duplicateSymbolAcrossFilesIsAnError()
    {
        auto& lib = ArtworkLibrary::instance();
        const QByteArray a = "{\"symbols\":{\"Same\":{\"parts\":[]}}}";
        QVERIFY(lib.loadJson(a, "one.json", Data));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*one.json.*"));
        QVERIFY(!lib.loadJson(a, "two.json", Data));
        QCOMPARE(lib.errors().back().file, QStringLiteral("two.json"));
    }

    void pathData_data()
    {
        QTest::addColumn<QString>("d");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("absolute lines") << "M10 10 L30 10 L30 40 Z" << QRectF(10, 10, 20, 30);
        QTest::newRow("relative with implicit lines")
            << "m10 10 20 0 0 30z" << QRectF(10, 10, 20, 30);
        QTest::newRow("horizontal and vertical") << "M0 0 H50 V25 h-50 z" << QRectF(0, 0, 50, 25);
        QTest::newRow("compact numbers") << "M-5-5L5.5.5" << QRectF(-5, -5, 10.5, 5.5);
        QTest::newRow("half circle arc") << "M0 10 A10 10 0 0 1 20 10" << QRectF(0, 0, 20, 10);
        QTest::newRow("cubic stays inside its hull")
            << "M0 0 C0 20 20 20 20 0" << QRectF(0, 0, 20, 15);
    }
    void pathData()
    {
        QFETCH(QString, d);
        QFETCH(QRectF, box);
        QPainterPath p;
        QString error;
        QVERIFY2(parsePathData(d, p, &error), qPrintable(error));
        const QRectF got = p.boundingRect();
        COMPARE_NEAR(got.left(), box.left(), 0.01);
        COMPARE_NEAR(got.top(), box.top(), 0.01);
        COMPARE_NEAR(got.width(), box.width(), 0.01);
        COMPARE_NEAR(got.height(), box.height(), 0.01);
    }

    void malformedPathData_data()
    {
        QTest::addColumn<QString>("d");
        QTest::newRow("no command first") << "10 10";
        QTest::newRow("unknown command") << "M0 0 X5 5";
        QTest::newRow("numbers after close") << "M0 0 L1 1 Z 5";
        QTest::newRow("arc with a bad flag") << "M0 0 A5 5 0 2 1 10 10";
    }
    void malformedPathData()
    {
        QFETCH(QString, d);
        QPainterPath p;
        QString error;
        QVERIFY(!parsePathData(d, p, &error));
        QVERIFY(error.contains("character"));
    }
};

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
