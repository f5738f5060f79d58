#include "TextBox.h"

#include "Fonts.h"

#include "StageLog.h"
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace stage {

namespace {
QString normalizedBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// "size" in our markup is pixels, relative ("+2") to the box's size when signed; Qt
// would read it as an HTML size from 1 to 7.
QString pixelSizeStyle(const QString& size, int baseSize)
{
    const QString given = size.trimmed();
    bool ok = false;
    int px = given.toInt(&ok);
    if (!ok)
        return {};
    if (given.startsWith(u'+') || given.startsWith(u'-'))
        px += baseSize;
    return QStringLiteral("font-size:%1px;").arg(std::max(px, 1));
}

// An attribute value as written (entities stay entities), inside double quotes.
QString quoted(QString value)
{
    return u'"' + value.replace(u'"', QLatin1String("&quot;")) + u'"';
}

// Rewrites one <font ...> tag: pixel sizes, and faces mapped like every other font.
QString fontTag(const QString& attributes, int baseSize)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    QString kept;
    QString style;
    for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
        const auto m = it.next();
        const QString key = m.captured(1).toLower();
        const QString value = m.captured(2) + m.captured(3) + m.captured(4);
        if (key == QLatin1String("size"))
            style += pixelSizeStyle(value, baseSize);
        else if (key == QLatin1String("face"))
            kept += QStringLiteral(" face=") + quoted(fonts::resolve(value));
        else if (key == QLatin1String("style"))
            style += value + u';';
        else
            kept += u' ' + key + u'=' + quoted(value);
    }
    if (!style.isEmpty())
        kept += QStringLiteral(" style=") + quoted(style);
    return QStringLiteral("<font") + kept + u'>';
}

// Our markup into Qt's: blanks and breaks kept as written, font sizes in pixels.
QString toQtHtml(const QString& html, int baseSize)
{
    static const QRegularExpression fontOpen(
        QStringLiteral(R"(<font\b([^>]*)>)"), QRegularExpression::CaseInsensitiveOption);
    QString body = normalizedBreaks(html);
    body.replace(u'\n', QLatin1String("<br>"));
    QString out;
    qsizetype from = 0;
    for (auto it = fontOpen.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(body).mid(from, m.capturedStart() - from);
        out += fontTag(m.captured(1), baseSize);
        from = m.capturedEnd();
    }
    out += QStringView(body).mid(from);
    return QStringLiteral("<html><body style=\"white-space:pre-wrap\">") + out
        + QStringLiteral("</body></html>");
}

QString escapedPlain(const QString& text)
{
    return normalizedBreaks(text).toHtmlEscaped().replace(u'\n', QLatin1String("<br>"));
}

Qt::Alignment toQt(TextAlign align)
{
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont fontOf(const TextFormat& f)
{
    QFont font = fonts::make(f.font, f.size, f.bold, f.italic);
    font.setUnderline(f.underline);
    return font;
}

// The whole laid-out text, line by line, in document order.
template <typename Fn> void forEachLine(const QTextDocument& doc, Fn&& fn)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            fn(layout->position(), layout->lineAt(i));
    }
}
} // namespace

TextBox::TextBox()
    : m_doc(std::make_unique<QTextDocument>())
{
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDocumentMargin(Margin);
    // Design metrics: advances in fractions of a pixel, never rounded per glyph.
    m_doc->setUseDesignMetrics(true);
    m_shown = m_format;
    resetDocument();
    relayout();
}

TextBox::~TextBox() = default;

void TextBox::setDefaultFormat(const TextFormat& format)
{
    m_format = format;
}

void TextBox::setTextFormat(const TextFormat& format)
{
    m_format = format;
    m_shown = format;
    m_doc->setDefaultFont(fontOf(m_shown));
    applyShownFormat(true);
    relayout();
}

void TextBox::setText(const QString& text)
{
    m_isHtml = false;
    m_html = escapedPlain(text);
    m_shown = m_format;
    resetDocument();
    m_doc->setPlainText(normalizedBreaks(text));
    applyShownFormat(false);
    relayout();
}

void TextBox::setHtml(const QString& html)
{
    m_isHtml = true;
    m_html = html;
    m_shown = m_format;
    resetDocument();
    const QString qtHtml = toQtHtml(html, m_shown.size);
    qCDebug(lcText) << "html as laid out:" << qtHtml;
    m_doc->setHtml(qtHtml);
    applyShownFormat(false);
    relayout();
}

QString TextBox::text() const
{
    QString shown = m_doc->toRawText();
    for (QChar& c : shown) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\r';
    }
    return shown;
}

void TextBox::setWordWrap(bool wrap)
{
    if (m_wordWrap != wrap) {
        m_wordWrap = wrap;
        relayout();
    }
}

void TextBox::setAutoSize(AutoSize mode)
{
    if (m_autoSize != mode) {
        m_autoSize = mode;
        relayout();
    }
}

void TextBox::setBoxSize(double w, double h)
{
    m_boxW = std::max(w, 0.0);
    m_boxH = std::max(h, 0.0);
    relayout();
}

void TextBox::setBoxWidth(double w)
{
    setBoxSize(w, m_boxH);
}

void TextBox::setBoxHeight(double h)
{
    setBoxSize(m_boxW, h);
}

double TextBox::textWidth() const
{
    return m_textW;
}

double TextBox::textHeight() const
{
    return m_textH;
}

int TextBox::numLines() const
{
    return m_lines;
}

std::optional<QRectF> TextBox::charBoundaries(int index) const
{
    if (index < 0 || index >= m_doc->characterCount() - 1)
        return std::nullopt;
    const QTextBlock block = m_doc->findBlock(index);
    const QTextLayout* layout = block.layout();
    const int at = index - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(at) : QTextLine();
    if (!line.isValid())
        return std::nullopt;
    const double x1 = line.cursorToX(at);
    const double x2 = line.cursorToX(at + 1);
    const QPointF origin = layout->position();
    return QRectF(
        origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1), line.height());
}

std::vector<QRectF> TextBox::lineBoxes() const
{
    std::vector<QRectF> lines;
    const QRectF box(0, 0, m_boxW, m_boxH);
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() <= 0)
                continue;
            const QRectF drawn
                = line.naturalTextRect().translated(layout->position()).intersected(box);
            if (!drawn.isEmpty())
                lines.push_back(drawn);
        }
    }
    return lines;
}

std::optional<QRectF> TextBox::localBounds() const
{
    return QRectF(0, 0, m_boxW, m_boxH);
}

bool TextBox::hitsOwnArea(QPointF local) const
{
    return QRectF(0, 0, m_boxW, m_boxH).contains(local);
}

void TextBox::paint(QPainter& painter) const
{
    const QRectF box(0, 0, m_boxW, m_boxH);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = box;
    context.palette.setColor(QPalette::Text, m_shown.color);
    m_doc->documentLayout()->draw(&painter, context);
    painter.restore();
}

// Empties the document and sets the font that new text inherits, hinting included.
void TextBox::resetDocument()
{
    m_doc->clear();
    m_doc->setDefaultFont(fontOf(m_shown));
}

// Puts the shown format on every paragraph: no margins, the leading between lines, the
// alignment; with `overrideMarkup` also on every character, above what the markup set.
void TextBox::applyShownFormat(bool overrideMarkup)
{
    QTextCursor all(m_doc.get());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setTopMargin(0);
    block.setBottomMargin(0);
    block.setLineHeight(m_shown.leading, QTextBlockFormat::LineDistanceHeight);
    if (overrideMarkup)
        block.setAlignment(toQt(m_shown.align));
    all.mergeBlockFormat(block);

    QTextCharFormat chars;
    if (overrideMarkup) {
        chars.setFont(fontOf(m_shown));
        chars.setForeground(m_shown.color);
    }
    // Markup may name faces and sizes: every font in the box measures without hinting.
    chars.setFontHintingPreference(QFont::PreferNoHinting);
    all.mergeCharFormat(chars);
}

void TextBox::relayout()
{
    QTextOption option;
    option.setAlignment(toQt(m_shown.align));
    // A word longer than the line (a German compound in a narrow column) breaks inside
    // itself rather than run past the edge, where the box would cut letters off.
    option.setWrapMode(
        m_wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Blanks at the end are text: a prefix's blanks make the gap before the text beside it.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_doc->setDefaultTextOption(option);
    m_doc->setTextWidth(m_boxW);
    measure();
    followText();
    contentChanged();
}

// Text sizes from the laid-out lines: leading lies between lines, none after the last, so
// the last line always fits the box. Widths are advances: an italic overhang of a pixel
// lies in the margin and does not change the measure.
void TextBox::measure()
{
    m_doc->documentLayout()->documentSize(); // lays out the whole text now
    double right = Margin;
    double bottom = Margin;
    int lines = 0;
    forEachLine(*m_doc, [&](QPointF origin, const QTextLine& line) {
        right = std::max(right, origin.x() + line.x() + line.horizontalAdvance());
        bottom = origin.y() + line.y() + line.height();
        ++lines;
    });
    m_textW = right - Margin;
    m_textH = bottom - Margin;
    m_lines = lines;
}

// Auto-size: the height follows the text; unwrapped, the width too, about its anchor.
void TextBox::followText()
{
    if (m_autoSize == AutoSize::None)
        return;
    m_boxH = m_textH + 2 * Margin;
    if (m_wordWrap)
        return;
    const double w = m_textW + 2 * Margin;
    const double grow = (w - m_boxW) * scaleX();
    if (m_autoSize == AutoSize::Right)
        setX(x() - grow);
    else if (m_autoSize == AutoSize::Center)
        setX(x() - grow / 2);
    m_boxW = w;
    // Alignment works within the box: lay the lines out at the width they now have.
    m_doc->setTextWidth(m_boxW);
}

} // namespace stage
