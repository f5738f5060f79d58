#include "CourseState.h"

#include "display/Container.h"
#include "display/Stage.h"
#include "display/TextBox.h"

#include <QJsonArray>

namespace course {

namespace {
// Shown texts in painting order, so a test reads the screen top layer last.
void collectTexts(const stage::DisplayObject& o, QJsonArray& out)
{
    if (!o.visible())
        return;
    if (auto* text = dynamic_cast<const stage::TextBox*>(&o)) {
        if (!text->text().isEmpty())
            out.append(text->text());
        return;
    }
    if (auto* c = dynamic_cast<const stage::Container*>(&o)) {
        for (const auto& child : c->children()) {
            if (child.get() != c->mask())
                collectTexts(*child, out);
        }
    }
}
} // namespace

QJsonObject describe(const stage::Stage& stage)
{
    QJsonObject state;
    state[QStringLiteral("entry")] = -1;
    state[QStringLiteral("page")] = QString();
    state[QStringLiteral("index")] = QJsonArray();
    state[QStringLiteral("nav")] = QJsonObject();
    state[QStringLiteral("narration")] = QString();
    state[QStringLiteral("cues")] = QJsonArray();
    state[QStringLiteral("pages")] = 0;
    QJsonArray texts;
    collectTexts(stage, texts);
    state[QStringLiteral("texts")] = texts;
    state[QStringLiteral("size")] = QJsonArray { stage.stageWidth(), stage.stageHeight() };
    return state;
}

} // namespace course
