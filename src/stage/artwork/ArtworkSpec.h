#pragma once

#include "display/Shape.h"
#include "display/TextBox.h"

#include <QPainterPath>
#include <QString>

#include <optional>
#include <vector>

namespace stage {

/// A problem in the artwork, named by file, symbol and field so a designer finds it.
struct ArtworkError {
    QString file;
    QString symbol;
    QString field;
    QString message;
    QString toString() const;
};

/// One part of a frame, read from the symbol library.
struct PartSpec {
    enum class Kind { Rect, Ellipse, Path, Picture, Text, Instance };
    Kind kind = Kind::Rect;
    QString key; ///< the same on every frame the part stands on

    QString name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;

    // Shapes
    QRectF rect;
    double cornerW = 0, cornerH = 0;
    QPainterPath path;
    QBrush fill = QBrush(Qt::NoBrush);
    Stroke stroke;

    // Pictures (path inside the library's folder)
    QString file;
    std::optional<QSizeF> size;
    bool underText = false;

    // Text boxes
    QString text;
    bool html = false;
    TextFormat format;
    bool wrap = false;
    AutoSize autoSize = AutoSize::None;
    double boxW = 100, boxH = 100;

    // Instances of other symbols
    QString symbol;
    int frame = 1;
    bool cacheAsBitmap = false;
    bool mouseChildren = true;
};

struct FrameData {
    QString label;
    std::vector<PartSpec> parts;
};

/// A symbol: a clip with frames, or a button with up, over, down and hit looks.
struct SymbolSpec {
    QString name;
    QString file;
    bool button = false;
    std::vector<FrameData> frames; ///< a clip's frames; a button's looks in the order below
    static constexpr int Up = 0, Over = 1, Down = 2, Hit = 3;
};

} // namespace stage
