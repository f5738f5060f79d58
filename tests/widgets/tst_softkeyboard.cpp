#include "SoftKeyboard.h"

#include "DeviceInfoDouble.h"
#include "TextInputDouble.h"

#include "device/Services.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "time/Clock.h"

#include <QTest>

using namespace course;
using doubles::DeviceInfoDouble;
using doubles::TextInputDouble;
using Pose = DeviceInfoDouble::Pose;

namespace {
// A search bar at (0, 90) with its field, the control beside it and a hint, on a display
// of the pose's size.
struct Bar {
    stage::Clock clock;
    stage::Stage display;
    stage::device::Services services;
    std::shared_ptr<DeviceInfoDouble> device;
    TextInputDouble* input = nullptr;
    std::shared_ptr<stage::Container> parent = std::make_shared<stage::Container>();
    std::shared_ptr<stage::TextBox> field = std::make_shared<stage::TextBox>();
    std::shared_ptr<stage::TextBox> hint = std::make_shared<stage::TextBox>();
    std::shared_ptr<stage::Container> init = std::make_shared<stage::Container>();
    std::shared_ptr<SoftKeyboard> widget;
    QStringList log;
    stage::Object listener;

    explicit Bar(Pose pose = Pose::Android, QSize size = { 1080, 1920 })
        : device(std::make_shared<DeviceInfoDouble>(pose))
    {
        services.deviceInfo = device;
        services.makeTextInput = [this] {
            auto made = std::make_unique<TextInputDouble>();
            input = made.get();
            return made;
        };
        stage::device::Services::setCurrent(&services);
        display.setSize(size);
        display.setTouchSupported(device->touchSupported());
        parent->setPosition(0, 90);
        display.addChild(parent);
        field->setBoxSize(600, 60);
        field->setPosition(100, 20);
        hint->setText(QStringLiteral("Suche nach Text"));
        hint->setPosition(100, 20);
        init->addChild(stage::Shape::rect(QRectF(0, 0, 60, 60), Qt::gray));
        init->setPosition(700, 20);
        parent->addChild(hint);
        parent->addChild(field);
        parent->addChild(init);
        widget = std::make_shared<SoftKeyboard>(&display, QPointF(0, 90), field,
            stage::TextFormat {}, stage::device::TextInput::KeyboardType::Default,
            stage::device::TextInput::ReturnKeyLabel::Done, init, hint);
        parent->addChild(widget);
        for (const QString& type :
            { SoftKeyboard::UserInput, SoftKeyboard::PopupShow, SoftKeyboard::PopupHide }) {
            field->addEventListener(type, &listener, type.toStdString(),
                [this, type](stage::Event&) { log << type + u' ' + field->text(); });
        }
        display.addEventListener(SoftKeyboard::ResetZoom, &listener, "zoom", [this](stage::Event&) {
            log << QStringLiteral("RESET_ZOOM field %1").arg(field->visible() ? "shown" : "hidden");
        });
    }
    ~Bar() { stage::device::Services::setCurrent(nullptr); }
    void tap(QPointF p)
    {
        display.pointerDown(p);
        display.pointerUp(p);
    }
    void tapField() { tap({ 300, 90 + 50 }); }
};
} // namespace

// The soft-keyboard input over a text field: opening, the two ends in both orders, the
// viewport by platform, and text that goes back into the field as typed.
class TestSoftKeyboard : public QObject {
    Q_OBJECT
private slots:
    void aTapOpensTheInputWithTheFieldsText()
    {
        Bar b;
        b.field->setText(QStringLiteral("Folter"));
        b.tapField();
        QVERIFY(b.input && b.input->onScreen() && b.input->hasFocus());
        QCOMPARE(b.input->text(), QStringLiteral("Folter"));
        QVERIFY(!b.field->visible());
        QVERIFY(!b.init->visible());
        QVERIFY(!b.hint->visible());
        // The zoom is undone before anything is hidden or shown.
        QCOMPARE(b.log, (QStringList { "RESET_ZOOM field shown", "POPUP_SHOW Folter" }));
    }

    void theBandAboveTheFieldOpensItToo_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a third of the field's height above it") << 90.0 + 20 - 19 << true;
        QTest::newRow("above that band") << 90.0 + 20 - 22 << false;
        QTest::newRow("on the field") << 90.0 + 70 << true;
    }
    void theBandAboveTheFieldOpensItToo()
    {
        QFETCH(double, y);
        QFETCH(bool, opens);
        Bar b;
        b.tap({ 300, y });
        QCOMPARE(b.input->onScreen(), opens);
    }

    void theTwoEndsInEitherOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("ends");
        // Hiding the focused input at the first end takes its focus: a second end follows.
        QTest::newRow("return key, then the focus goes")
            << "return,focus"
            << QStringList { "USER_INPUT Fol", "POPUP_HIDE Fol", "USER_INPUT Fol",
                   "POPUP_HIDE Fol" };
        QTest::newRow("keyboard hidden by the system")
            << "keyboard"
            << QStringList { "USER_INPUT Fol", "POPUP_HIDE Fol", "USER_INPUT Fol",
                   "POPUP_HIDE Fol" };
        QTest::newRow("the focus goes, then the keyboard")
            << "focus,keyboard" << QStringList { "USER_INPUT Fol", "POPUP_HIDE Fol" };
    }
    void theTwoEndsInEitherOrder()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, ends);
        Bar b;
        b.tapField();
        b.input->type(QStringLiteral("Fol"));
        b.log.clear();
        for (const QString& step : order.split(u',')) {
            if (step == u"return")
                b.input->pressReturn();
            else if (step == u"keyboard")
                b.input->hideKeyboard();
            else
                b.input->loseFocus();
        }
        QCOMPARE(b.log, ends);
        QCOMPARE(b.field->text(), QStringLiteral("Fol"));
        QVERIFY(b.field->visible() && b.init->visible());
        QVERIFY(!b.hint->visible());
        QVERIFY(!b.input->onScreen());
    }

    void anInputEndedUntouchedStillReports()
    {
        Bar b;
        b.field->setText(QStringLiteral("Recht"));
        b.tapField();
        b.log.clear();
        b.input->loseFocus();
        QCOMPARE(b.log, (QStringList { "USER_INPUT Recht", "POPUP_HIDE Recht" }));
    }

    void anEmptyTextShowsTheHintAgain()
    {
        Bar b;
        b.field->setText(QStringLiteral("x"));
        b.tapField();
        b.input->setText(QString());
        b.input->loseFocus();
        QVERIFY(b.hint->visible());
        QCOMPARE(b.field->text(), QString());
    }

    void theWordBeingComposedIsCommittedFirst()
    {
        Bar b;
        b.tapField();
        b.input->type(QStringLiteral("Fol"));
        b.input->compose(QStringLiteral("ter"));
        b.input->pressReturn();
        QCOMPARE(b.field->text(), QStringLiteral("Folter"));
    }

    void markupIsTypedAsCharacters()
    {
        Bar b;
        b.tapField();
        b.input->type(QStringLiteral("<b>x</b> & <br>"));
        b.input->loseFocus();
        QCOMPARE(b.field->text(), QStringLiteral("<b>x</b> & <br>"));
    }

    void theViewportByPlatform_data()
    {
        QTest::addColumn<Pose>("pose");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("viewport");
        // Where the field's line begins inside the viewport: the field's box on the display
        // (below the inset of 40 on iOS 7 and later) and the text box's inner margin of 2.
        QTest::addColumn<QPointF>("textOrigin");
        // Field at (100, 20) in a parent at (0, 90), 600 x 60; the control at x 700, 60 wide.
        QTest::newRow("not iOS: 2 right, 3 up, the field's size")
            << Pose::Android << QSize(1080, 1920) << QRectF(102, 107, 600, 60) << QPointF(0, 5);
        QTest::newRow("iOS 7 on a large display")
            << Pose::Ios7 << QSize(1536, 2048) << QRectF(103, 151, 700 - 100 + 60 - 29, 60)
            << QPointF(-1, 1);
        QTest::newRow("iOS 10 on a smaller display")
            << Pose::Ios10 << QSize(750, 1334) << QRectF(102, 151, 700 - 100 + 60 - 10, 60)
            << QPointF(0, 1);
        QTest::newRow("iOS 7 wide but not high enough")
            << Pose::Ios7 << QSize(1100, 900) << QRectF(102, 151, 700 - 100 + 60 - 10, 60)
            << QPointF(0, 1);
        QTest::newRow("iOS 6") << Pose::Ios6 << QSize(640, 1136)
                               << QRectF(102, 111, 700 - 100 + 60 - 10, 60) << QPointF(0, 1);
    }
    void theViewportByPlatform()
    {
        QFETCH(Pose, pose);
        QFETCH(QSize, size);
        QFETCH(QRectF, viewport);
        QFETCH(QPointF, textOrigin);
        Bar b(pose, size);
        QCOMPARE(b.widget->viewport(), viewport);
        QCOMPARE(b.input->viewport(), viewport);
        QCOMPARE(b.input->settings().textOrigin, std::optional<QPointF>(textOrigin));
    }

    void aNewWidgetGoesOnWithTheOpenInput_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("carried");
        QTest::newRow("typing, a word under composition") << "typing" << true;
        QTest::newRow("never opened") << "idle" << false;
        QTest::newRow("the input already ended") << "ended" << false;
    }
    void aNewWidgetGoesOnWithTheOpenInput()
    {
        QFETCH(QString, before);
        QFETCH(bool, carried);
        Bar b;
        if (before != u"idle") {
            b.tapField();
            b.input->type(QStringLiteral("Fol"));
            b.input->compose(QStringLiteral("ter"));
        }
        if (before == u"ended")
            b.input->loseFocus();
        TextInputDouble* open = b.input;
        QCOMPARE(b.widget->typing(), carried);

        // The field built again elsewhere, larger, as a turn of the screen does.
        auto parent = std::make_shared<stage::Container>();
        parent->setPosition(0, 120);
        b.display.addChild(parent);
        auto field = std::make_shared<stage::TextBox>();
        field->setBoxSize(1400, 80);
        field->setPosition(140, 30);
        field->setText(b.field->text());
        auto hint = std::make_shared<stage::TextBox>();
        auto init = std::make_shared<stage::Container>();
        init->addChild(stage::Shape::rect(QRectF(0, 0, 80, 80), Qt::gray));
        init->setPosition(1560, 30);
        for (const auto& part :
            std::initializer_list<stage::DisplayObjectPtr> { hint, field, init })
            parent->addChild(part);
        stage::TextFormat format;
        format.size = 40;
        auto widget = std::make_shared<SoftKeyboard>(&b.display, QPointF(0, 120), field, format,
            stage::device::TextInput::KeyboardType::Default,
            stage::device::TextInput::ReturnKeyLabel::Done, init, hint);
        parent->addChild(widget);
        QStringList log;
        for (const QString& type : { SoftKeyboard::UserInput, SoftKeyboard::PopupHide }) {
            field->addEventListener(type, &b.listener, type.toStdString(),
                [&log, &field, type](stage::Event&) { log << type + u' ' + field->text(); });
        }

        widget->carryOn(*b.widget);
        b.parent->removeChild(b.widget.get());
        b.widget.reset();
        QCOMPARE(widget->typing(), carried);
        QCOMPARE(widget->input() == open, carried);
        if (!carried) {
            QVERIFY(field->visible() && init->visible());
            return;
        }
        // The same native input, composition and keyboard kept, now over the new field and
        // in its size.
        QVERIFY(open->onScreen() && open->hasFocus() && open->keyboardShown());
        QCOMPARE(open->text(), QStringLiteral("Fol"));
        QCOMPARE(open->composing(), QStringLiteral("ter"));
        QCOMPARE(open->viewport(), widget->viewport());
        QCOMPARE(open->viewport(), QRectF(142, 147, 1400, 80));
        QCOMPARE(open->settings().pixelSize, 40);
        QVERIFY(!field->visible() && !init->visible() && !hint->visible());

        // It ends into the new field; the old one hears nothing more.
        b.log.clear();
        open->pressReturn();
        QCOMPARE(b.log, QStringList {});
        QCOMPARE(log,
            (QStringList { "USER_INPUT Folter", "POPUP_HIDE Folter", "USER_INPUT Folter",
                "POPUP_HIDE Folter" }));
        QVERIFY(field->visible() && init->visible() && !hint->visible());
        QVERIFY(!open->onScreen());
    }

    void onIosTheScreenStopsTurningWhileTyping_data()
    {
        QTest::addColumn<int>("pose");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("held");
        for (const char* end : { "return", "keyboard", "focus" }) {
            QTest::addRow("iOS 7, %s", end) << int(Pose::Ios7) << QString(end) << true;
            QTest::addRow("Android, %s", end) << int(Pose::Android) << QString(end) << false;
        }
        QTest::newRow("iOS 6, return") << int(Pose::Ios6) << "return" << true;
        QTest::newRow("Windows runtime, return") << int(Pose::WindowsRuntime) << "return" << false;
    }
    void onIosTheScreenStopsTurningWhileTyping()
    {
        QFETCH(int, pose);
        QFETCH(QString, end);
        QFETCH(bool, held);
        Bar b { Pose(pose) };
        QVERIFY(b.display.autoOrients());
        b.tapField();
        QCOMPARE(b.display.autoOrients(), !held);
        b.tapField(); // a second tap on the open field holds nothing more
        b.input->type(QStringLiteral("Fol"));
        if (end == u"return")
            b.input->pressReturn();
        else if (end == u"keyboard")
            b.input->hideKeyboard();
        else
            b.input->loseFocus();
        QVERIFY(b.display.autoOrients());
        QCOMPARE(b.field->text(), QStringLiteral("Fol"));
    }

    void aPageLeftWhileTypingLetsTheScreenTurnAgain()
    {
        // The widget is gone from the display (its page was left) when its input ends, or
        // it goes with its input still open: the screen must not stay still for good.
        {
            Bar b(Pose::Ios7);
            b.tapField();
            b.parent->removeChild(b.widget.get());
            QVERIFY(!b.display.autoOrients());
            b.input->loseFocus();
            QVERIFY(b.display.autoOrients());
        }
        {
            Bar b(Pose::Ios7);
            b.tapField();
            b.parent->removeChild(b.widget.get());
            b.widget.reset();
            QVERIFY(b.display.autoOrients());
        }
    }

    void aListenerMayDropTheWidgetAtTheEnd()
    {
        Bar b;
        // As the A-Z page does: a changed search text rebuilds the bar, widget included.
        b.field->addEventListener(
            SoftKeyboard::UserInput, &b.listener, "drop", [&b](stage::Event&) {
                b.parent->removeChild(b.widget.get());
                b.widget.reset();
            });
        b.tapField();
        b.input->type(QStringLiteral("Folter"));
        b.input->pressReturn();
        QVERIFY(!b.widget);
        QCOMPARE(b.log,
            (QStringList { "RESET_ZOOM field shown", "POPUP_SHOW ", "USER_INPUT Folter",
                "POPUP_HIDE Folter" }));
        QCOMPARE(b.field->text(), QStringLiteral("Folter"));
    }
};

QTEST_MAIN(TestSoftKeyboard)
#include "tst_softkeyboard.moc"
