#pragma once

#include "display/Clip.h"

#include <QString>

/// A page as dense as the course's densest: twelve paragraphs of text, three SVG pictures
/// and two hundred translucent rounded shapes, laid out for a width in pixels.
std::shared_ptr<stage::Clip> makeDenseScene(int width, int height, const QString& pictureFolder);
