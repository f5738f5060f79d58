#pragma once

#include "DisplayObject.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class QTextDocument;

namespace stage {

enum class TextAlign { Left, Center, Right, Justify };

/// A text format: font family, whole-pixel size, leading (whole pixels between lines, may be
/// negative), style, colour and alignment.
struct TextFormat {
    QString font = QStringLiteral("Roboto");
    int size = 12;
    int leading = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    TextAlign align = TextAlign::Left;
    bool operator==(const TextFormat&) const = default;
};

/// How a box follows its text: None keeps the box; Left keeps x and width and lets the
/// height follow (unwrapped, the width follows to the right); Right keeps the right edge;
/// Center keeps the middle.
enum class AutoSize { None, Left, Right, Center };

/// A text box on Qt's rich-text layout: plain text or simple HTML (b, i, u, font with
/// color, size in px and face, br, p, li, entities). Line breaks and runs of blanks are kept
/// as written. The same inner margin lies on every side; the box is placed by its outer size.
/// Text boxes take no pointer input: a tap goes through to what lies beneath.
class TextBox : public DisplayObject {
public:
    /// The inner margin on every side, in pixels.
    static constexpr double Margin = 2;

    TextBox();
    ~TextBox() override;

    /// The box copies the format: later changes to the caller's record never reach it.
    void setDefaultFormat(const TextFormat& format);
    const TextFormat& defaultFormat() const { return m_format; }
    /// Applies a format to the whole text shown now (and makes it the default).
    void setTextFormat(const TextFormat& format);

    /// Plain text; "\n", "\r\n" and "\r" are line breaks.
    void setText(const QString& text);
    /// The shown text, "\r" at every line break and paragraph end.
    QString text() const;
    void setHtml(const QString& html);
    const QString& html() const { return m_html; }

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize mode);

    /// The outer box; setting width or height sizes the box, not its scale. A new box is
    /// 100 x 100.
    double boxWidth() const { return m_boxW; }
    double boxHeight() const { return m_boxH; }
    void setBoxSize(double w, double h);
    void setBoxWidth(double w);
    void setBoxHeight(double h);

    /// The laid-out text without the inner margin; trailing blanks count.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// The box of one character of the shown text (margin included), or nothing.
    std::optional<QRectF> charBoundaries(int index) const;
    /// The lines as they are drawn, in the box's space: each line's inked width by its full
    /// height, cut to the box (drawing stops at its edge). Blank lines give none.
    std::vector<QRectF> lineBoxes() const;

    /// Input limits used by editable fields: allowed characters (empty = any) and length.
    void setRestrict(const QString& allowed) { m_restrict = allowed; }
    const QString& restrict() const { return m_restrict; }
    void setMaxChars(int n) { m_maxChars = n; }
    int maxChars() const { return m_maxChars; }

    std::optional<QRectF> localBounds() const override;
    /// The box's area counts as "under a point", yet it never takes a hit.
    bool hitsOwnArea(QPointF local) const override;
    void paint(QPainter& painter) const override;

private:
    void resetDocument();
    void applyShownFormat(bool overrideMarkup);
    void relayout();
    void measure();
    void followText();
    TextFormat m_format;
    // The format the shown text was set in: a later default is for later text only.
    TextFormat m_shown;
    QString m_html;
    bool m_isHtml = false;
    bool m_wordWrap = false;
    AutoSize m_autoSize = AutoSize::None;
    double m_boxW = 100;
    double m_boxH = 100;
    QString m_restrict;
    int m_maxChars = 0;
    std::unique_ptr<QTextDocument> m_doc;
    double m_textW = 0;
    double m_textH = 0;
    int m_lines = 0;
};

using TextBoxPtr = std::shared_ptr<TextBox>;

} // namespace stage
