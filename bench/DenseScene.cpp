#include "DenseScene.h"

#include "display/Picture.h"
#include "display/Shape.h"
#include "display/TextBox.h"

using namespace stage;

std::shared_ptr<Clip> makeDenseScene(int width, int height, const QString& pictureFolder)
{
    auto page = std::make_shared<Clip>();
    page->setCacheAsBitmap(true);
    page->addChild(Shape::rect(QRectF(0, 0, width, height), QColor("#f7f3ea")));
    for (int i = 0; i < 200; ++i) {
        auto s = std::make_shared<Shape>();
        const double x = (i * 97) % (width - 60), y = (i * 181) % (height - 60);
        s->addRoundRect(QRectF(x, y, 40 + i % 30, 30 + i % 20), 12, 12,
            solid(QColor::fromHsv((i * 37) % 360, 120, 200), 0.35));
        page->addChild(s);
    }
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<Picture>();
        p->load(pictureFolder + QStringLiteral("/example.svg"));
        p->setSize(QSizeF(width / 4.0, width / 4.0));
        p->setPosition(width * (0.1 + 0.3 * i), height * 0.05);
        page->addChild(p);
    }
    TextFormat f;
    f.size = width / 30;
    const QString para = QStringLiteral(
        "Jede Person hat das Recht auf ein faires Verfahren. Sie darf nicht willkürlich "
        "festgenommen werden, und ihr Privat- und Familienleben wird geachtet.");
    for (int i = 0; i < 12; ++i) {
        auto t = std::make_shared<TextBox>();
        t->setDefaultFormat(f);
        t->setWordWrap(true);
        t->setBoxSize(width * 0.8, height / 16.0);
        t->setPosition(width * 0.1, height * (0.25 + i * 0.06));
        t->setText(para);
        page->addChild(t);
    }
    return page;
}
