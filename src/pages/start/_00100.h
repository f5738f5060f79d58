#pragma once

#include "CoursePage.h"

#include <QPointF>

#include <array>

namespace course {

/// The main menu: four chapter tiles joined by lines to the guide toggle `point`, a picture,
/// and a guide overlay that shows by itself until the learner has dismissed it or chosen a
/// chapter.
class _00100 : public CoursePage {
public:
    _00100();

    void stageArrange(stage::Event& e);
    void gotoChapter(stage::Event& e);
    void showMenuGuide(stage::Event& e);
    void hideMenuGuide(stage::Event& e);
    /// Stretches and turns a line from (x1, y1) to (x2, y2), its arrowhead at (x1, y1).
    void placeArrow(stage::DisplayObject& line, stage::DisplayObject& arrow, double x1, double y1,
        double x2, double y2);

protected:
    void onSetUp() override;

private:
    stage::DisplayObject& part(const char* name) const;
    bool complete() const;
    void sizeTiles(double W, double H, double band, double foot);
    void placeTiles(double W, double H, double head, double foot, double margin);
    void landscapeCorrections();
    void portraitCorrections();
    /// One tile's line: from its start at the tile to its end near `point`.
    struct Leg {
        const char* line;
        const char* arrow;
        const char* tile;
        QPointF from, to;
    };
    std::array<Leg, 4> legs() const;
    void clearTheLines(double W, double H, double head, double foot);
    void placeLines();
    void setGuideLook(int frame);
};

} // namespace course
