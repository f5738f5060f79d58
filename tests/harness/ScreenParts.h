#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace stage {
class Stage;
}

/// One visible text, picture or button on the screen, as the learner sees it: its path of
/// instance names from the stage down ("-" for an unnamed object) and its box in display
/// pixels. A text's box holds its drawn lines, a picture's its drawn (not transparent)
/// pixels, a button's whatever of it is drawn.
struct ScreenPart {
    enum class Kind { Text, Picture, Button };
    /// Where a part belongs: the page (with its overlays), the course player's bars (the
    /// next strip's hit area too), or the next strip's arrows over the page's right edge.
    enum class Layer { Page, Bar, Arrow };

    Kind kind = Kind::Text;
    Layer layer = Layer::Page;
    QString path;
    QRect box;
    /// Texts: every drawn line in display pixels, whole (not cut to the screen).
    std::vector<QRectF> lines;
    /// Pictures: the drawn pixels over `box`, one byte of coverage each.
    QImage drawn;
    /// Pictures the artwork lays under text on purpose.
    bool underText = false;
    /// Texts in a scrolling list's window: a line cut by the window's edge or by a bar over
    /// it is out of view until scrolled to, not misplaced.
    bool scrolled = false;

    /// "KIND PATH X Y W H"
    QString toLine() const;
};

/// One screen as the layout check reads it.
struct ScreenLayout {
    /// Every visible text, picture and button, in painting order (bottom first). Parts
    /// wholly off the display, hidden, fully transparent or cut away by a mask are left out;
    /// the crop of the whole screen is the screen itself and cuts nothing, so a text that
    /// runs over the screen's edge is listed whole.
    std::vector<ScreenPart> parts;
    /// The areas that cover the page: the head and foot bars and the black band under the
    /// status bar, by name, in display pixels.
    std::vector<std::pair<QString, QRect>> bars;
    /// The whole display.
    QRect screen;
};

ScreenLayout readScreen(const stage::Stage& stage);

/// What is wrong with the layout of one screen: a text whose drawn lines leave the screen,
/// pass under a bar or the next strip's arrows, or overlap another text or a picture's
/// drawn pixels (unless the artwork lays that picture under text). One line per fault, as
/// "text PATH [box] overlaps|under|leaves OTHER [box]".
QStringList layoutFaults(const ScreenLayout& screen);
