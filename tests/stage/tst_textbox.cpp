#include "display/Container.h"
#include "display/Fonts.h"
#include "display/HitTest.h"
#include "display/TextBox.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace stage;

using Change = std::function<void(TextBox&)>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(AutoSize)
Q_DECLARE_METATYPE(TextAlign)

namespace {
// Roboto at 12 px: ascent 12.578 + descent 3.25 px, a line of 15.83 px laid out as 16.
constexpr double Line12 = 16;
constexpr double Blank12 = 2.96875;

TextFormat roboto(int size = 12, int leading = 0)
{
    TextFormat f;
    f.size = size;
    f.leading = leading;
    return f;
}

// A one-line box that follows its text from the left, the way labels are made.
std::shared_ptr<TextBox> label(
    const QString& text, bool html = false, const TextFormat& f = roboto())
{
    auto box = std::make_shared<TextBox>();
    box->setDefaultFormat(f);
    box->setAutoSize(AutoSize::Left);
    html ? box->setHtml(text) : box->setText(text);
    return box;
}

std::shared_ptr<TextBox> wrapped(
    const QString& text, double width, bool html = false, const TextFormat& f = roboto())
{
    auto box = std::make_shared<TextBox>();
    box->setDefaultFormat(f);
    box->setWordWrap(true);
    box->setBoxWidth(width);
    box->setAutoSize(AutoSize::Left);
    html ? box->setHtml(text) : box->setText(text);
    return box;
}

// Indexes of the shown text that begin a new line.
QList<int> lineStarts(const TextBox& box)
{
    QList<int> starts;
    for (int i = 1; i < box.text().size(); ++i) {
        if (box.charBoundaries(i)->top() != box.charBoundaries(i - 1)->top())
            starts << i;
    }
    return starts;
}

double advance(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}
} // namespace

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/fonts/Roboto-Regular.ttf")));
        QVERIFY(fonts::install());
        QVERIFY(fonts::install()); // twice is harmless
    }

    void resolvesFamilies_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        const QStringList debian { "Liberation Sans", "DejaVu Sans", "DejaVu Serif" };
        QTest::newRow("Roboto is the embedded font") << "Roboto" << QStringList() << "Roboto";
        QTest::newRow("no family means Roboto") << "" << debian << "Roboto";
        QTest::newRow("Arial maps to Liberation Sans") << "Arial" << debian << "Liberation Sans";
        QTest::newRow("Verdana maps to DejaVu Sans") << "Verdana" << debian << "DejaVu Sans";
        QTest::newRow("device names match in any case") << "aRIAL" << debian << "Liberation Sans";
        QTest::newRow("Arial without a substitute falls back to Roboto")
            << "Arial" << QStringList { "DejaVu Sans" } << "Roboto";
        QTest::newRow("a device without Verdana falls back to Roboto")
            << "Verdana" << QStringList { "Liberation Sans" } << "Roboto";
        QTest::newRow("an installed family is taken as named")
            << "DejaVu Serif" << debian << "DejaVu Serif";
        QTest::newRow("an unknown family falls back to Roboto")
            << "Comic Neue" << debian << "Roboto";
    }
    void resolvesFamilies()
    {
        QFETCH(QString, family);
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        QCOMPARE(fonts::resolve(family, installed), expected);
    }

    void madeFontsUseRealFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("face");
        QTest::newRow("Roboto regular") << "Roboto" << false << false << "Regular";
        QTest::newRow("Roboto bold") << "Roboto" << true << false << "Bold";
        QTest::newRow("Roboto italic") << "Roboto" << false << true << "Italic";
        QTest::newRow("Roboto bold italic") << "Roboto" << true << true << "Bold Italic";
    }
    void madeFontsUseRealFaces()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, face);
        const QFont font = fonts::make(family, 17, bold, italic);
        QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
        const QFontInfo info(font);
        QCOMPARE(info.family(), QStringLiteral("Roboto"));
        QCOMPARE(info.styleName(), face); // not a regular face slanted or thickened by Qt
        QCOMPARE(info.pixelSize(), 17);
    }

    void deviceFontsUseTheirSubstitute_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("substitute");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
    }
    void deviceFontsUseTheirSubstitute()
    {
        QFETCH(QString, family);
        QFETCH(QString, substitute);
        if (!QFontDatabase::hasFamily(substitute))
            QSKIP("substitute font not installed (./dev setup installs it)");
        QCOMPARE(fonts::resolve(family), substitute);
        QCOMPARE(QFontInfo(fonts::make(family, 20)).family(), substitute);
    }

    // Numbers checked by hand: "Hallo Welt" is the sum of its advances at 12 px in 1/64 px;
    // each trailing blank adds 2.96875, the bullet is 4.046875 wide.
    void measuresExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("a word pair") << "Hallo Welt" << 54.328125 << Line12;
        QTest::newRow("trailing blanks count")
            << "Hallo Welt  " << 54.328125 + 2 * Blank12 << Line12;
        QTest::newRow("bullet prefix with its blanks")
            << "\u2022  " << 4.046875 + 2 * Blank12 << Line12;
        QTest::newRow("number prefix with its blanks") << "1.  " << 15.828125 << Line12;
        QTest::newRow("two lines: the wider counts")
            << "Hallo Welt\nHallo" << 54.328125 << 2 * Line12;
    }
    void measuresExactly()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, height);
        auto box = label(text);
        QCOMPARE(box->textWidth(), width);
        QCOMPARE(box->textHeight(), height);
        QCOMPARE(box->boxWidth(), width + 2 * TextBox::Margin);
        QCOMPARE(box->boxHeight(), height + 2 * TextBox::Margin);
        // The same in a second box, and after laying the text out at other widths.
        auto again = label(text);
        QCOMPARE(again->textWidth(), box->textWidth());
        again->setWordWrap(true);
        again->setBoxWidth(20);
        again->setWordWrap(false);
        QCOMPARE(again->textWidth(), box->textWidth());
        QCOMPARE(again->textHeight(), box->textHeight());
    }

    void newBoxIs100By100()
    {
        TextBox box;
        QCOMPARE(box.boxWidth(), 100.0);
        QCOMPARE(box.boxHeight(), 100.0);
        QCOMPARE(box.localBounds(), QRectF(0, 0, 100, 100));
        // A prefix box never gets a width: the default must hold a prefix on one line.
        box.setWordWrap(true);
        box.setAutoSize(AutoSize::Left);
        box.setText(QStringLiteral("\u2022  "));
        QCOMPARE(box.numLines(), 1);
        QCOMPARE(box.boxWidth(), 100.0);
        QCOMPARE(box.boxHeight(), Line12 + 2 * TextBox::Margin);
    }

    void keepsBreaks_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("lines");
        QTest::newRow("plain \\n") << false << "eins\nzwei"
                                   << "eins\rzwei" << 2;
        QTest::newRow("plain \\r\\n is one break") << false << "eins\r\nzwei"
                                                   << "eins\rzwei" << 2;
        QTest::newRow("plain \\r") << false << "eins\rzwei"
                                   << "eins\rzwei" << 2;
        QTest::newRow("plain empty line kept") << false << "a\n\nb"
                                               << "a\r\rb" << 3;
        QTest::newRow("plain markup stays text") << false << "<b>x</b>"
                                                 << "<b>x</b>" << 1;
        QTest::newRow("html <br>") << true << "eins<br>zwei"
                                   << "eins\rzwei" << 2;
        QTest::newRow("html \\n") << true << "eins\nzwei"
                                  << "eins\rzwei" << 2;
        QTest::newRow("html \\r\\n is one break") << true << "eins\r\nzwei"
                                                  << "eins\rzwei" << 2;
        QTest::newRow("html \\r") << true << "eins\rzwei"
                                  << "eins\rzwei" << 2;
        QTest::newRow("html paragraphs") << true << "<p>eins</p><p>zwei</p>"
                                         << "eins\rzwei" << 2;
        QTest::newRow("html list items") << true << "<li>eins</li><li>zwei</li>"
                                         << "eins\rzwei" << 2;
        QTest::newRow("html entities") << true << "a&nbsp;&amp;&lt;b&gt;"
                                       << "a\u00a0&<b>" << 1;
    }
    void keepsBreaks()
    {
        QFETCH(bool, html);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(int, lines);
        auto box = label(input, html);
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->numLines(), lines);
        QCOMPARE(box->textHeight(), lines * Line12);
    }

    void keepsBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blanks");
        QTest::newRow("a run inside a line") << "a   b" << 3;
        QTest::newRow("leading blanks") << "   b" << 3;
        QTest::newRow("trailing blanks") << "a   " << 3;
    }
    void keepsBlanks()
    {
        QFETCH(QString, text);
        QFETCH(int, blanks);
        const QString letters = QString(text).remove(u' ');
        const double bare = label(letters)->textWidth();
        for (bool html : { false, true }) {
            auto box = label(text, html);
            QCOMPARE(box->text(), text);
            QCOMPARE(box->textWidth(), bare + blanks * Blank12);
        }
    }

    void htmlRoundTrips()
    {
        auto plain = label(QStringLiteral("a < b & c\n  d"));
        auto again = label(plain->html(), true);
        QCOMPARE(again->text(), plain->text());
        QCOMPARE(again->textWidth(), plain->textWidth());
    }

    void fontSizeIsPixels_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("px");
        QTest::addColumn<double>("height");
        QTest::newRow("24 px") << "<font size=\"24\">Gross</font>" << 24 << 32.0;
        QTest::newRow("30 px, single quotes") << "<font size='30'>Gross</font>" << 30 << 40.0;
        QTest::newRow("7 px, not the largest HTML size")
            << "<font size=7>Gross</font>" << 7 << 10.0;
        QTest::newRow("relative to the box's 12 px")
            << "<font size=\"+12\">Gross</font>" << 24 << 32.0;
    }
    void fontSizeIsPixels()
    {
        QFETCH(QString, html);
        QFETCH(int, px);
        QFETCH(double, height);
        auto marked = label(html, true);
        auto plain = label(QStringLiteral("Gross"), false, roboto(px));
        QCOMPARE(marked->textWidth(), plain->textWidth());
        QCOMPARE(marked->textHeight(), height);
        QCOMPARE(plain->textHeight(), height);
    }

    void facesAreReal_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("bold markup") << "<b>Hallo Welt</b>"
                                     << "Roboto" << true << false;
        QTest::newRow("italic markup") << "<i>Hallo Welt</i>"
                                       << "Roboto" << false << true;
        QTest::newRow("bold italic markup") << "<b><i>Hallo Welt</i></b>"
                                            << "Roboto" << true << true;
        QTest::newRow("Arial face in markup") << "<font face=\"Arial\">Hallo Welt</font>"
                                              << "Arial" << false << false;
        QTest::newRow("Verdana face in markup, italic")
            << "<font face='Verdana'><i>Hallo Welt</i></font>"
            << "Verdana" << false << true;
        // The system's own fallback would pick some sans face; the course stays in Roboto.
        QTest::newRow("unknown face in markup falls back to Roboto")
            << "<font face=\"Comic Neue\">Hallo Welt</font>"
            << "Roboto" << false << false;
    }
    void facesAreReal()
    {
        QFETCH(QString, html);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QString text = QStringLiteral("Hallo Welt");
        auto box = label(html, true);
        QCOMPARE(box->textWidth(), advance(fonts::make(family, 12, bold, italic), text));
        const bool regular = family == "Roboto" && !bold && !italic;
        QCOMPARE(box->textWidth() == label(text)->textWidth(), regular);
    }

    void formatFontIsResolved()
    {
        TextFormat f = roboto(20);
        f.font = QStringLiteral("Arial");
        f.bold = true;
        auto box = label(QStringLiteral("Ansicht verschieben"), false, f);
        QCOMPARE(box->textWidth(),
            advance(fonts::make(QStringLiteral("Arial"), 20, true),
                QStringLiteral("Ansicht verschieben")));
    }

    void defaultFormatIsCopied()
    {
        TextFormat f = roboto();
        auto box = std::make_shared<TextBox>();
        box->setAutoSize(AutoSize::Left);
        box->setDefaultFormat(f);
        f.size = 30;
        f.bold = true;
        box->setText(QStringLiteral("Hallo Welt"));
        QCOMPARE(box->defaultFormat(), roboto());
        QCOMPARE(box->textWidth(), 54.328125);
        QCOMPARE(box->textHeight(), Line12);
    }

    void defaultFormatIsForLaterText()
    {
        auto box = label(QStringLiteral("Hallo Welt"));
        box->setDefaultFormat(roboto(24));
        QCOMPARE(box->textHeight(), Line12);
        box->setHtml(QStringLiteral("Hallo <font size=\"12\">Welt</font>"));
        QCOMPARE(box->textHeight(), 32.0); // the 24 px part sets the line
        QCOMPARE(box->textWidth(),
            advance(fonts::make("Roboto", 24), "Hallo ")
                + advance(fonts::make("Roboto", 12), "Welt"));
    }

    void textFormatOverridesMarkup()
    {
        auto box = label(QStringLiteral("<b>Hallo</b> <font size=\"30\">Welt</font>"), true);
        TextFormat f = roboto();
        f.color = Qt::red;
        box->setTextFormat(f);
        QCOMPARE(box->textWidth(), 54.328125);
        QCOMPARE(box->textHeight(), Line12);
        QCOMPARE(box->defaultFormat(), f);
    }

    void leadingGoesBetweenLines_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leading");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line has none") << false << "Zeile" << 5 << 1;
        QTest::newRow("two lines, leading 0") << false << "a\nb" << 0 << 2;
        QTest::newRow("three lines, leading 5") << false << "a\nb\nc" << 5 << 3;
        QTest::newRow("three lines, leading -3 shrinks") << false << "a\nb\nc" << -3 << 3;
        QTest::newRow("paragraphs, leading -3") << true << "<p>a</p><p>b</p><p>c</p>" << -3 << 3;
        QTest::newRow("breaks in markup, leading 4") << true << "a<br>b" << 4 << 2;
    }
    void leadingGoesBetweenLines()
    {
        QFETCH(bool, html);
        QFETCH(QString, text);
        QFETCH(int, leading);
        QFETCH(int, lines);
        auto box = label(text, html, roboto(12, leading));
        QCOMPARE(box->numLines(), lines);
        QCOMPARE(box->textHeight(), lines * Line12 + (lines - 1) * leading);
        QCOMPARE(box->boxHeight(), box->textHeight() + 2 * TextBox::Margin);
        // The last line lies wholly inside the box, whatever the leading.
        const QRectF last = *box->charBoundaries(box->text().size() - 1);
        QCOMPARE(last.bottom(), box->boxHeight() - TextBox::Margin);
    }

    void wrappedLinesAndLeading()
    {
        const QString text = QStringLiteral("Die Europaeische Menschenrechtskonvention gilt");
        auto plain = wrapped(text, 60, false, roboto(12, 0));
        auto tight = wrapped(text, 60, false, roboto(12, -3));
        QCOMPARE(tight->numLines(), plain->numLines());
        const int n = plain->numLines();
        QVERIFY(n > 2);
        QCOMPARE(plain->textHeight(), n * Line12);
        QCOMPARE(tight->textHeight(), n * Line12 - (n - 1) * 3);
        QCOMPARE(tight->boxHeight(), tight->textHeight() + 4);
    }

    // Chosen: a word longer than the line breaks inside itself, so that no letter is ever
    // cut off at the box's edge; words that fit break only at blanks.
    void wrapsAtTheBoxWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("insideWord");
        QTest::newRow("a compound wider than the box breaks inside")
            << "Menschenrechtskonvention" << 60.0 << true;
        QTest::newRow("a compound in a phrase breaks inside")
            << "Die Menschenrechtskonvention gilt" << 70.0 << true;
        QTest::newRow("short words break at blanks")
            << "Recht auf Leben und Freiheit der Person" << 100.0 << false;
    }
    void wrapsAtTheBoxWidth()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, insideWord);
        auto box = wrapped(text, width);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->boxWidth(), width);
        QVERIFY(box->textWidth() <= width - 2 * TextBox::Margin);
        for (int i = 0; i < text.size(); ++i) {
            const QRectF c = *box->charBoundaries(i);
            QVERIFY2(c.left() >= TextBox::Margin && c.right() <= width - TextBox::Margin,
                qPrintable(QString::number(i)));
        }
        const QList<int> starts = lineStarts(*box);
        QCOMPARE(box->numLines(), starts.size() + 1);
        QVERIFY(!starts.isEmpty());
        const bool brokeInsideWord = std::any_of(
            starts.begin(), starts.end(), [&](int i) { return text.at(i - 1) != u' '; });
        QCOMPARE(brokeInsideWord, insideWord);
    }

    // What the layout check reads of a text: the drawn lines, each as wide as its words,
    // one below the other; none for a blank line, none beyond a box that cuts its text.
    void lineBoxesAreTheDrawnLines()
    {
        auto box
            = wrapped(QStringLiteral("Recht auf Leben und Freiheit der Person\n\nArt. 5"), 100);
        const std::vector<QRectF> lines = box->lineBoxes();
        QCOMPARE(int(lines.size()), box->numLines() - 1); // the blank line draws nothing
        for (size_t i = 0; i < lines.size(); ++i) {
            QVERIFY(lines[i].left() >= TextBox::Margin);
            QVERIFY(lines[i].right() <= 100 - TextBox::Margin);
            if (i > 0)
                QVERIFY(lines[i].top() >= lines[i - 1].bottom() - 0.01);
        }
        QVERIFY(lines.back().width() < lines.front().width()); // "Art. 5" is short

        auto cut = std::make_shared<TextBox>();
        cut->setBoxSize(200, TextBox::Margin + Line12);
        cut->setText(QStringLiteral("eins\nzwei\ndrei"));
        QCOMPARE(cut->numLines(), 3);
        QCOMPARE(int(cut->lineBoxes().size()), 1);
        QVERIFY(cut->lineBoxes().front().bottom() <= cut->boxHeight());
    }

    void unwrappedIsOneLine()
    {
        auto box = std::make_shared<TextBox>();
        box->setBoxSize(60, 40);
        box->setText(QStringLiteral("Recht auf Leben und Freiheit der Person"));
        QCOMPARE(box->numLines(), 1);
        QVERIFY(box->textWidth() > 60);
        QCOMPARE(box->boxWidth(), 60.0);
        QCOMPARE(box->boxHeight(), 40.0);
    }

    void marginOnEverySide_data()
    {
        QTest::addColumn<TextAlign>("align");
        QTest::newRow("left") << TextAlign::Left;
        QTest::newRow("center") << TextAlign::Center;
        QTest::newRow("right") << TextAlign::Right;
    }
    void marginOnEverySide()
    {
        QFETCH(TextAlign, align);
        TextFormat f = roboto();
        f.align = align;
        auto box = std::make_shared<TextBox>();
        box->setDefaultFormat(f);
        box->setWordWrap(true);
        box->setBoxWidth(200);
        box->setAutoSize(AutoSize::Left);
        box->setText(QStringLiteral("Hallo"));
        const QRectF first = *box->charBoundaries(0);
        const QRectF last = *box->charBoundaries(4);
        QCOMPARE(first.top(), TextBox::Margin);
        QCOMPARE(last.bottom(), box->boxHeight() - TextBox::Margin);
        QCOMPARE(last.right() - first.left(), box->textWidth());
        if (align == TextAlign::Left)
            QCOMPARE(first.left(), TextBox::Margin);
        if (align == TextAlign::Right)
            QCOMPARE(last.right(), 200 - TextBox::Margin);
        if (align == TextAlign::Center)
            QCOMPARE((first.left() + last.right()) / 2, 100.0);
    }

    void justifiedLinesReachBothMargins()
    {
        TextFormat f = roboto();
        f.align = TextAlign::Justify;
        auto box
            = wrapped(QStringLiteral("Recht auf Leben und Freiheit der Person"), 100, false, f);
        const QList<int> starts = lineStarts(*box);
        QVERIFY(starts.size() >= 2);
        // The first line ends in its blank, which (counted as text) meets the right margin;
        // the last line keeps its natural spacing.
        QCOMPARE(box->charBoundaries(starts[0] - 1)->right(), 100 - TextBox::Margin);
        const int end = box->text().size() - 1;
        QVERIFY(box->charBoundaries(end)->right() < 100 - TextBox::Margin - 10);
    }

    void alignmentInMarkup()
    {
        auto box = std::make_shared<TextBox>();
        box->setBoxWidth(100);
        box->setHtml(QStringLiteral("<p align=\"right\">Rechts</p>"));
        QCOMPARE(box->charBoundaries(5)->right(), 100 - TextBox::Margin);
    }

    void autoSize_data()
    {
        QTest::addColumn<AutoSize>("mode");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("widthFollows");
        QTest::addColumn<QString>("keeps");
        QTest::newRow("none keeps the box")
            << AutoSize::None << false << 150.0 << 1.0 << false << "box";
        QTest::newRow("left, unwrapped: width follows, x kept")
            << AutoSize::Left << false << 150.0 << 1.0 << true << "left";
        QTest::newRow("right, unwrapped: right edge kept")
            << AutoSize::Right << false << 150.0 << 1.0 << true << "right";
        QTest::newRow("right edge kept in the parent, scaled")
            << AutoSize::Right << false << 150.0 << 2.0 << true << "right";
        QTest::newRow("center, unwrapped: middle kept")
            << AutoSize::Center << false << 150.0 << 1.0 << true << "middle";
        QTest::newRow("left, wrapped: x and width kept, height follows")
            << AutoSize::Left << true << 150.0 << 1.0 << false << "left";
        QTest::newRow("right, wrapped: x and width kept")
            << AutoSize::Right << true << 150.0 << 1.0 << false << "left";
        QTest::newRow("width 0 unwrapped: text width and two margins")
            << AutoSize::Left << false << 0.0 << 1.0 << true << "left";
    }
    void autoSize()
    {
        QFETCH(AutoSize, mode);
        QFETCH(bool, wrap);
        QFETCH(double, width);
        QFETCH(double, scale);
        QFETCH(bool, widthFollows);
        QFETCH(QString, keeps);
        auto box = std::make_shared<TextBox>();
        box->setScaleX(scale);
        box->setPosition(50, 10);
        box->setBoxSize(width, 70);
        box->setWordWrap(wrap);
        box->setText(QStringLiteral("Hallo"));
        for (const QString text : { "Hallo Welt", "Hallo\nWelt wie geht es" }) {
            const double x0 = box->x(), w0 = box->boxWidth(), h0 = box->boxHeight();
            box->setAutoSize(mode);
            box->setText(text);
            const double w = box->boxWidth();
            QCOMPARE(w, widthFollows ? box->textWidth() + 2 * TextBox::Margin : width);
            QCOMPARE(box->boxHeight(),
                mode == AutoSize::None ? h0 : box->textHeight() + 2 * TextBox::Margin);
            if (keeps == "left" || keeps == "box")
                QCOMPARE(box->x(), x0);
            if (keeps == "right")
                QCOMPARE(box->x() + w * scale, x0 + w0 * scale);
            if (keeps == "middle")
                QCOMPARE(box->x() + w * scale / 2, x0 + w0 * scale / 2);
            QCOMPARE(box->localBounds(), QRectF(0, 0, w, box->boxHeight()));
        }
    }

    void characterBoxes()
    {
        auto box
            = wrapped(QStringLiteral("Recht auf Leben und Freiheit"), 100, false, roboto(12, -3));
        const QList<int> starts = lineStarts(*box);
        QVERIFY(!starts.isEmpty());
        const int next = starts.first();
        // Along one line: equal tops, each box where the last one ended.
        for (int i = 1; i < next; ++i) {
            QCOMPARE(box->charBoundaries(i)->top(), box->charBoundaries(0)->top());
            QCOMPARE(box->charBoundaries(i)->left(), box->charBoundaries(i - 1)->right());
            QVERIFY(box->charBoundaries(i)->width() > 0);
        }
        // The next line: one line height less the leading further down, from the margin.
        const QRectF wrappedTo = *box->charBoundaries(next);
        QCOMPARE(wrappedTo.top(), box->charBoundaries(0)->top() + Line12 - 3);
        QCOMPARE(wrappedTo.left(), TextBox::Margin);
        QCOMPARE(wrappedTo.height(), Line12);
        QVERIFY(!box->charBoundaries(-1));
        QVERIFY(!box->charBoundaries(box->text().size()));
    }

    void characterBoxesCountShownText()
    {
        auto box = label(QStringLiteral("<u><b>Art.</b> 5</u>"), true);
        QCOMPARE(box->text(), QStringLiteral("Art. 5"));
        const QRectF five = *box->charBoundaries(5);
        QCOMPARE(five.right(), TextBox::Margin + box->textWidth());
        QCOMPARE(five.width(), advance(fonts::make("Roboto", 12), "5"));
        QVERIFY(!box->charBoundaries(6));
    }

    // Qt lays long documents out in steps on a timer; a box measures all of it at once.
    void longTextIsLaidOutWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minLines");
        QTest::newRow("one long paragraph") << QStringLiteral("wort ").repeated(400) << 50;
        QTest::newRow("many short paragraphs")
            << QStringLiteral("wort\n").repeated(399) + "ende" << 400;
    }
    void longTextIsLaidOutWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, minLines);
        auto box = wrapped(text, 200);
        const int last = box->text().size() - 1;
        QVERIFY(box->numLines() >= minLines);
        QCOMPARE(box->textHeight(), box->numLines() * Line12);
        QCOMPARE(box->charBoundaries(last)->bottom(), box->boxHeight() - TextBox::Margin);
    }

    void underlineDrawsALine_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("underline");
        QTest::newRow("u markup") << true << "<u>Hallo</u>" << false;
        QTest::newRow("underlined format") << false << "Hallo" << true;
    }
    void underlineDrawsALine()
    {
        QFETCH(bool, html);
        QFETCH(QString, text);
        QFETCH(bool, underline);
        TextFormat f = roboto(16);
        f.underline = underline;
        auto marked = label(text, html, f);
        auto bare = label(QStringLiteral("Hallo"), false, roboto(16));
        // Below the baseline "Hallo" has no ink of its own: only a line puts some there.
        const int baseline
            = std::ceil(TextBox::Margin + QFontMetricsF(fonts::make("Roboto", 16)).ascent());
        const auto inkBelowBaseline = [baseline](const TextBox& box) {
            QImage image(box.boxWidth(), box.boxHeight(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            box.paint(p);
            p.end();
            int ink = 0;
            for (int y = baseline + 1; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qAlpha(image.pixel(x, y)) > 64;
            return ink;
        };
        QCOMPARE(inkBelowBaseline(*bare), 0);
        QVERIFY(inkBelowBaseline(*marked) > 20);
    }

    void emptyTextHasNoWidth()
    {
        auto box = label(QString());
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->textWidth(), 0.0);
        QCOMPARE(box->boxWidth(), 2 * TextBox::Margin);
        QVERIFY(!box->charBoundaries(0));
    }

    void underPointButNeverHit()
    {
        Container root;
        auto box = std::make_shared<TextBox>();
        box->setPosition(10, 10);
        box->setBoxSize(100, 50);
        box->setText(QStringLiteral("Über allem"));
        root.addChild(box);
        QVERIFY(!box->hasHitArea());
        QVERIFY(box->hitsOwnArea(QPointF(99, 49)));
        QVERIFY(!box->hitsOwnArea(QPointF(101, 20)));
        const auto under = objectsUnderPoint(root, QPointF(60, 55));
        QVERIFY(std::find(under.begin(), under.end(), box.get()) != under.end());
        QCOMPARE(pickTarget(root, QPointF(60, 55)), nullptr);
    }

    void everyChangeRefreshesTheImage_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("changes");
        QTest::newRow("plain text") << Change([](TextBox& b) { b.setText("neu"); }) << true;
        QTest::newRow("markup") << Change([](TextBox& b) { b.setHtml("<b>neu</b>"); }) << true;
        QTest::newRow("text format")
            << Change([](TextBox& b) { b.setTextFormat(roboto(20)); }) << true;
        QTest::newRow("box size") << Change([](TextBox& b) { b.setBoxSize(80, 30); }) << true;
        QTest::newRow("box width") << Change([](TextBox& b) { b.setBoxWidth(80); }) << true;
        QTest::newRow("box height") << Change([](TextBox& b) { b.setBoxHeight(30); }) << true;
        QTest::newRow("word wrap") << Change([](TextBox& b) { b.setWordWrap(true); }) << true;
        QTest::newRow("auto-size")
            << Change([](TextBox& b) { b.setAutoSize(AutoSize::Left); }) << true;
        QTest::newRow("default format is for later text")
            << Change([](TextBox& b) { b.setDefaultFormat(roboto(20)); }) << false;
    }
    void everyChangeRefreshesTheImage()
    {
        QFETCH(Change, change);
        QFETCH(bool, changes);
        auto box = std::make_shared<TextBox>();
        box->setText(QStringLiteral("alt"));
        const auto before = box->contentRevision();
        change(*box);
        QCOMPARE(box->contentRevision() != before, changes);
    }

    void paintsInsideTheBoxOnly_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("text");
        QTest::newRow("a short text") << false << "Hallo";
        QTest::newRow("a line longer than the box")
            << false << "Recht auf Leben und Freiheit der Person";
        QTest::newRow("lines below the box") << true << "Recht auf Leben und Freiheit der Person";
    }
    void paintsInsideTheBoxOnly()
    {
        QFETCH(bool, wrap);
        QFETCH(QString, text);
        TextBox box;
        box.setWordWrap(wrap);
        box.setBoxSize(100, 30);
        TextFormat f = roboto(16);
        f.color = QColor(0, 0, 200);
        box.setDefaultFormat(f);
        box.setText(text);
        QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QRect inBox(20, 30, 100, 30);
        {
            QPainter p(&image);
            p.translate(inBox.topLeft());
            box.paint(p);
        }
        int inside = 0, outside = 0, left = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                inBox.contains(x, y) ? ++inside : ++outside;
                left = std::min(left, x);
                QVERIFY(c.blue() > c.red() && c.blue() > c.green());
            }
        }
        QVERIFY(inside > 20);
        QCOMPARE(outside, 0);
        // The text starts at the margin: the first letter's side bearing is under 2 px.
        QVERIFY2(
            left >= inBox.left() + TextBox::Margin && left <= inBox.left() + TextBox::Margin + 2,
            qPrintable(QString::number(left)));
    }

    void markupColourWins()
    {
        TextBox box;
        box.setBoxSize(60, 24);
        box.setHtml(QStringLiteral("<font color=\"#ff0000\">Rot</font>"));
        QImage image(60, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            box.paint(p);
        }
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 128) {
                    QVERIFY(c.red() > 200 && c.green() < 60 && c.blue() < 60);
                    ++red;
                }
            }
        }
        QVERIFY(red > 5);
    }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
