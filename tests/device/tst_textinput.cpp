#include "TextInputDouble.h"
#include "device/NativeHost.h"
#include "device/qt/QtTextInput.h"
#include "display/TextBox.h"

#include "Near.h"
#include <QGuiApplication>
#include <QImage>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <QTest>

#include <cmath>
#include <memory>

using namespace stage;
using namespace stage::device;
using namespace doubles;
using Kb = TextInput::KeyboardType;
using Label = TextInput::ReturnKeyLabel;

Q_DECLARE_METATYPE(Kb)
Q_DECLARE_METATYPE(Label)

namespace {

/// The app window as the overlays see it: a shown, active widget with a chosen pixel ratio,
/// and (unless asked not to) a button beside the input that can take the focus.
class TestHost : public NativeHost {
public:
    explicit TestHost(qreal ratio = 1.0, bool withNeighbour = true)
        : m_ratio(ratio)
        , widget(std::make_unique<QWidget>())
    {
        widget->resize(800, 600);
        if (withNeighbour) {
            neighbour = new QPushButton(QStringLiteral("anderswo"), widget.get());
            neighbour->setFocusPolicy(Qt::StrongFocus);
            neighbour->setGeometry(700, 550, 90, 40);
        }
    }
    QWidget* overlayParent() const override { return widget.get(); }
    qreal devicePixelRatio() const override { return m_ratio; }

    bool showActive()
    {
        widget->show();
        widget->activateWindow();
        return QTest::qWaitForWindowActive(widget.get());
    }
    QLineEdit* edit() const { return widget ? widget->findChild<QLineEdit*>() : nullptr; }

    qreal m_ratio;
    std::unique_ptr<QWidget> widget;
    QPushButton* neighbour = nullptr;
};

/// Key clicks with their text, umlauts too (QTest::keyClicks takes ASCII only).
void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        const char16_t up = c.toUpper().unicode();
        const auto key = up < 0x100 ? Qt::Key(up) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

/// One way of playing the learner and the platform against an input: the double, or the
/// Qt input on a real line edit with real key and focus events.
class Driver {
public:
    virtual ~Driver() = default;
    virtual TextInput* input() = 0;
    virtual void drop() = 0;
    virtual void type(const QString& keys) = 0;
    virtual void pressReturn() = 0;
    virtual void hideKeyboard() = 0;
    virtual void loseFocus() = 0;
};

class DoubleDriver : public Driver {
public:
    TextInput* input() override { return m_input.get(); }
    void drop() override { m_input.reset(); }
    void type(const QString& keys) override { m_input->type(keys); }
    void pressReturn() override { m_input->pressReturn(); }
    void hideKeyboard() override { m_input->hideKeyboard(); }
    void loseFocus() override { m_input->loseFocus(); }

private:
    std::unique_ptr<TextInputDouble> m_input = std::make_unique<TextInputDouble>();
};

class QtDriver : public Driver {
public:
    explicit QtDriver(bool withNeighbour = true)
        : host(1.0, withNeighbour)
        , m_input(std::make_unique<QtTextInput>(host))
    {
    }
    TextInput* input() override { return m_input.get(); }
    void drop() override { m_input.reset(); }
    void type(const QString& keys) override { typeKeys(host.edit(), keys); }
    void pressReturn() override { QTest::keyClick(host.edit(), Qt::Key_Return); }
    // Offscreen has no soft keyboard: its notice is sent as the platform would send it
    // (the panel is never visible there, so the notice reads "hidden").
    void hideKeyboard() override { emit QGuiApplication::inputMethod()->visibleChanged(); }
    void loseFocus() override
    {
        if (host.neighbour)
            host.neighbour->setFocus(Qt::MouseFocusReason);
        else if (host.edit())
            host.edit()->clearFocus();
    }

    TestHost host;

private:
    std::unique_ptr<QtTextInput> m_input;
};

std::unique_ptr<Driver> makeDriver(const QString& kind)
{
    if (kind == u"qt")
        return std::make_unique<QtDriver>();
    return std::make_unique<DoubleDriver>();
}

/// The caller as the soft-keyboard widget uses the input: an end by the keyboard stops
/// listening for the keyboard and hides the input; an end by the focus stops listening for
/// both and detaches it. Records each end with the text read in it, and whether an end
/// ever began inside another.
class Editor : public Object {
public:
    explicit Editor(TextInput& input)
        : m_input(&input)
    {
    }

    void open()
    {
        m_input->on(TextInput::KeyboardHidden, this, &Editor::keyboardDone);
        m_input->on(TextInput::FocusLost, this, &Editor::inputDone);
        m_input->setVisible(true);
        m_input->attach();
        m_input->setFocus();
    }

    void keyboardDone(Event&)
    {
        enter(QStringLiteral("K"));
        m_input->off(TextInput::KeyboardHidden, this, &Editor::keyboardDone);
        m_input->setVisible(false);
        --m_depth;
    }

    void inputDone(Event&)
    {
        enter(QStringLiteral("F"));
        m_input->off(TextInput::KeyboardHidden, this, &Editor::keyboardDone);
        m_input->off(TextInput::FocusLost, this, &Editor::inputDone);
        m_input->detach();
        --m_depth;
    }

    QStringList ends;
    bool nested = false;

private:
    void enter(const QString& tag)
    {
        nested = nested || m_depth > 0;
        ++m_depth;
        ends << tag + u':' + m_input->text();
    }

    TextInput* m_input;
    int m_depth = 0;
};

/// Counts every report of an input without ever reacting to it.
class Recorder : public Object {
public:
    explicit Recorder(TextInput& input)
    {
        input.addEventListener(TextInput::KeyboardHidden, this, "k", [this](Event&) { ++count; });
        input.addEventListener(TextInput::FocusLost, this, "f", [this](Event&) { ++count; });
    }
    int count = 0;
};

} // namespace

class TestTextInput : public QObject {
    Q_OBJECT

private slots:
    void endReports_data();
    void endReports();
    void keyboardEndsAreNotRepeated_data();
    void keyboardEndsAreNotRepeated();
    void composedWordJoinsTheText();
    void droppedInputReportsNothing_data();
    void droppedInputReportsNothing();
    void droppedInsideItsOwnEnd_data();
    void droppedInsideItsOwnEnd();
    void allowedCharacters_data();
    void allowedCharacters();
    void editStandsOverTheViewport_data();
    void editStandsOverTheViewport();
    void typedTextStandsWhereTheFieldShowsIt_data();
    void typedTextStandsWhereTheFieldShowsIt();
    void editIsOnTheHostOnlyWhileAttached();
    void setUpAnewWhileTypingGoesOn();
    void keyboardAndReturnKey_data();
    void keyboardAndReturnKey();
    void hidingWithNoOtherWidgetStillEndsTwice();
    void popupFocusIsNoEnd();
    void hostGoneFirst();
};

namespace {
void addForBothDrivers(const char* name, const QStringList& steps, const QString& start,
    const TextInput::Settings& settings, const QStringList& ends)
{
    for (const char* kind : { "double", "qt" })
        QTest::addRow("%s: %s", kind, name) << QString::fromLatin1(kind) << steps << start
                                            << settings.restrict << settings.maxChars << ends;
}

void play(Driver& driver, const QStringList& steps)
{
    for (const QString& step : steps) {
        if (step.startsWith(u"type:"))
            driver.type(step.mid(5));
        else if (step == u"return")
            driver.pressReturn();
        else if (step == u"keyboard")
            driver.hideKeyboard();
        else if (step == u"focus")
            driver.loseFocus();
        else if (step == u"refocus")
            driver.input()->setFocus();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}
} // namespace

void TestTextInput::endReports_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QStringList>("ends");

    const TextInput::Settings any;
    TextInput::Settings digits;
    digits.restrict = QStringLiteral("0-9");
    TextInput::Settings three;
    three.maxChars = 3;

    addForBothDrivers("return ends twice, keyboard then focus", { "type:Bern", "return" }, "", any,
        { "K:Bern", "F:Bern" });
    addForBothDrivers("system hides the keyboard, then the focus goes", { "type:Genf", "keyboard" },
        "", any, { "K:Genf", "F:Genf" });
    addForBothDrivers(
        "focus lost first ends once", { "type:Chur", "focus", "keyboard" }, "", any, { "F:Chur" });
    addForBothDrivers("keyboard hidden twice still ends twice in all", { "keyboard", "keyboard" },
        "Sion", any, { "K:Sion", "F:Sion" });
    addForBothDrivers("untouched text comes back as it was", { "return" }, "Basel", any,
        { "K:Basel", "F:Basel" });
    addForBothDrivers("typing goes after the given text", { "type:-Land", "return" }, "Basel", any,
        { "K:Basel-Land", "F:Basel-Land" });
    addForBothDrivers("refused characters are not typed", { "type:a1b2", "return" }, "", digits,
        { "K:12", "F:12" });
    addForBothDrivers("a given text is cut at the maximum length", { "return" }, "Lausanne", three,
        { "K:Lau", "F:Lau" });
    addForBothDrivers(
        "typing stops at the maximum length", { "type:Zürich", "focus" }, "", three, { "F:Zür" });
}

void TestTextInput::endReports()
{
    QFETCH(QString, driver);
    QFETCH(QStringList, steps);
    QFETCH(QString, start);
    QFETCH(QString, restrict);
    QFETCH(int, maxChars);
    QFETCH(QStringList, ends);

    auto d = makeDriver(driver);
    if (auto* qt = dynamic_cast<QtDriver*>(d.get()))
        QVERIFY(qt->host.showActive());
    TextInput& input = *d->input();
    TextInput::Settings settings;
    settings.restrict = restrict;
    settings.maxChars = maxChars;
    input.configure(settings);
    input.setViewport(QRectF(10, 20, 300, 40));
    input.setText(start);
    Editor editor(input);
    editor.open();
    QVERIFY(input.hasFocus());

    play(*d, steps);

    QCOMPARE(editor.ends, ends);
    QVERIFY2(!editor.nested, "an end began inside another");
    QVERIFY(!input.isAttached());
    QVERIFY(!input.hasFocus());
}

void TestTextInput::keyboardEndsAreNotRepeated_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("reports");

    for (const char* kind : { "double", "qt" }) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s: return, then the keyboard's own notice", kind)
            << k << QStringList { "return", "keyboard" } << 1;
        QTest::addRow("%s: the keyboard's notice twice", kind)
            << k << QStringList { "keyboard", "keyboard" } << 1;
        QTest::addRow("%s: every return is an end", kind)
            << k << QStringList { "return", "return" } << 2;
        QTest::addRow("%s: focus given again brings the keyboard back", kind)
            << k << QStringList { "keyboard", "refocus", "keyboard" } << 2;
    }
}

void TestTextInput::keyboardEndsAreNotRepeated()
{
    // A listener that leaves the input open: it stays focused and hears what follows.
    QFETCH(QString, driver);
    QFETCH(QStringList, steps);
    QFETCH(int, reports);
    auto d = makeDriver(driver);
    if (auto* qt = dynamic_cast<QtDriver*>(d.get()))
        QVERIFY(qt->host.showActive());
    Recorder recorder(*d->input());
    d->input()->attach();
    d->input()->setFocus();

    play(*d, steps);

    QCOMPARE(recorder.count, reports);
    QVERIFY(d->input()->hasFocus());
}

void TestTextInput::composedWordJoinsTheText()
{
    // Offscreen Qt has no input method that composes; the double holds the rule.
    for (const bool byReturn : { true, false }) {
        TextInputDouble input;
        Editor editor(input);
        input.setText(QStringLiteral("La"));
        editor.open();
        input.compose(QStringLiteral("usanne"));
        QCOMPARE(input.text(), QStringLiteral("La"));
        if (byReturn)
            input.pressReturn();
        else
            input.loseFocus();
        const QStringList expected
            = byReturn ? QStringList { "K:Lausanne", "F:Lausanne" } : QStringList { "F:Lausanne" };
        QCOMPARE(editor.ends, expected);
        QVERIFY(input.composing().isEmpty());
    }
}

void TestTextInput::droppedInputReportsNothing_data()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("double") << QStringLiteral("double");
    QTest::newRow("qt") << QStringLiteral("qt");
}

void TestTextInput::droppedInputReportsNothing()
{
    QFETCH(QString, driver);
    auto d = makeDriver(driver);
    auto* qt = dynamic_cast<QtDriver*>(d.get());
    if (qt)
        QVERIFY(qt->host.showActive());
    Recorder recorder(*d->input());
    Editor editor(*d->input());
    editor.open();
    QPointer<QLineEdit> edit = qt ? qt->host.edit() : nullptr;

    d->drop(); // a focused input dropped with its widget

    QCOMPARE(recorder.count, 0);
    QVERIFY(editor.ends.isEmpty());
    if (qt) {
        QVERIFY(!edit.isNull() && edit->isHidden());
        QTRY_VERIFY(edit.isNull());
        QVERIFY(!qt->host.widget->findChild<QLineEdit*>());
    }
}

void TestTextInput::droppedInsideItsOwnEnd_data()
{
    droppedInputReportsNothing_data();
}

void TestTextInput::droppedInsideItsOwnEnd()
{
    // The search list is rebuilt on the text it reads, and its input with it: the focus
    // end that hiding would cause must never reach the dropped input's listeners.
    QFETCH(QString, driver);
    auto d = makeDriver(driver);
    auto* qt = dynamic_cast<QtDriver*>(d.get());
    if (qt)
        QVERIFY(qt->host.showActive());
    TextInput& input = *d->input();
    Object page;
    int ends = 0;
    input.addEventListener(TextInput::KeyboardHidden, &page, "rebuild", [&](Event&) {
        ++ends;
        d->input()->setVisible(false);
        d->drop();
    });
    input.addEventListener(TextInput::FocusLost, &page, "rebuild", [&](Event&) { ++ends; });
    input.setVisible(true);
    input.attach();
    input.setFocus();

    d->pressReturn();

    QCOMPARE(ends, 1);
    QVERIFY(d->input() == nullptr);
    if (qt)
        QTRY_VERIFY(!qt->host.edit());
}

void TestTextInput::allowedCharacters_data()
{
    QTest::addColumn<QString>("restrict");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("kept");

    QTest::newRow("empty set allows anything") << ""
                                               << "Zürich 8001!" << 0 << "Zürich 8001!";
    QTest::newRow("range of digits") << "0-9"
                                     << "PLZ 8001" << 0 << "8001";
    QTest::newRow("several ranges and single characters") << "a-zA-Z "
                                                          << "Art. 8 EMRK" << 0 << "Art  EMRK";
    QTest::newRow("leading caret refuses the listed") << "^0-9"
                                                      << "Art. 8" << 0 << "Art. ";
    QTest::newRow("caret after a range takes out of it") << "A-Z^QX"
                                                         << "QUAX" << 0 << "UA";
    QTest::newRow("escaped dash is a character, no range") << "a\\-z"
                                                           << "a-b-z" << 0 << "a--z";
    QTest::newRow("escaped caret is a character") << "\\^1"
                                                  << "^12" << 0 << "^1";
    QTest::newRow("trailing dash is a character") << "x-"
                                                  << "x-y" << 0 << "x-";
    QTest::newRow("umlauts need listing") << "a-z"
                                          << "grüezi" << 0 << "grezi";
    QTest::newRow("length counts kept characters only") << "0-9"
                                                        << "a1b2c3d4" << 3 << "123";
    QTest::newRow("no limit at zero") << ""
                                      << "Rechtsweggarantie" << 0 << "Rechtsweggarantie";
}

void TestTextInput::allowedCharacters()
{
    QFETCH(QString, restrict);
    QFETCH(QString, typed);
    QFETCH(int, maxChars);
    QFETCH(QString, kept);

    QCOMPARE(TextInput::filtered(typed, restrict, maxChars), kept);

    // The line edit keeps the same characters when they are typed one by one.
    TestHost host;
    QVERIFY(host.showActive());
    QtTextInput input(host);
    TextInput::Settings settings;
    settings.restrict = restrict;
    settings.maxChars = maxChars;
    input.configure(settings);
    input.attach();
    input.setFocus();
    typeKeys(host.edit(), typed);
    QCOMPARE(input.text(), kept);
}

void TestTextInput::editStandsOverTheViewport_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("widgetPx");

    // Viewport (102, 197) 400 x 60 and a 32 px font, both physical.
    QTest::newRow("ratio 1: physical is widget") << 1.0 << QRect(102, 197, 400, 60) << 32.0;
    QTest::newRow("ratio 2: halved") << 2.0 << QRect(51, 99, 200, 30) << 16.0;
    QTest::newRow("ratio 2.75: edges rounded, not sizes")
        << 2.75 << QRect(37, 72, 146, 21) << 32.0 / 2.75;
}

void TestTextInput::editStandsOverTheViewport()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, rect);
    QFETCH(qreal, widgetPx);

    TestHost host(ratio);
    QtTextInput input(host);
    TextInput::Settings settings;
    settings.fontFamily = QStringLiteral("DejaVu Sans");
    settings.pixelSize = 32;
    input.configure(settings);
    input.setViewport(QRectF(102, 197, 400, 60));
    input.attach();

    QLineEdit* edit = host.edit();
    QCOMPARE(edit->geometry(), rect);
    const qreal px = edit->font().pointSizeF() * edit->logicalDpiY() / 72.0;
    COMPARE_NEAR(px, widgetPx, 0.01);
    QCOMPARE(edit->font().family(), QStringLiteral("DejaVu Sans"));
}

namespace {
/// The box of the dark pixels of an image.
QRect inkOf(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}
} // namespace

void TestTextInput::typedTextStandsWhereTheFieldShowsIt_data()
{
    QTest::addColumn<bool>("origin");
    QTest::addColumn<int>("size");
    QTest::newRow("at the field's line") << true << 24;
    QTest::newRow("at the field's line, larger type") << true << 40;
    // Without it the edit centres its text in the viewport, below the field's own line.
    QTest::newRow("centred by the edit") << false << 24;
}

void TestTextInput::typedTextStandsWhereTheFieldShowsIt()
{
    QFETCH(bool, origin);
    QFETCH(int, size);
    const QString text = QStringLiteral("versammlung");
    // A field 400 x 60 at (100, 200); the input 2 px right of it and 3 px above, its size.
    TextBox field;
    TextFormat format;
    format.font = QStringLiteral("DejaVu Sans");
    format.size = size;
    field.setDefaultFormat(format);
    field.setBoxSize(400, 60);
    field.setText(text);
    QImage shown(800, 600, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter p(&shown);
        p.translate(100, 200);
        field.paint(p);
    }
    const QRectF viewport(102, 197, 400, 60);

    TestHost host;
    QtTextInput input(host);
    TextInput::Settings settings;
    settings.fontFamily = format.font;
    settings.pixelSize = size;
    if (origin)
        settings.textOrigin
            = QPointF(100, 200) + QPointF(TextBox::Margin, TextBox::Margin) - viewport.topLeft();
    input.configure(settings);
    input.setViewport(viewport);
    input.attach();
    input.setText(text);
    QLineEdit* edit = host.edit();
    QImage typed(800, 600, QImage::Format_RGB32);
    typed.fill(Qt::white);
    {
        QPainter p(&typed);
        p.drawImage(edit->geometry().topLeft(), edit->grab().toImage());
    }
    const QRect a = inkOf(shown), b = inkOf(typed);
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const bool same = std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
        && std::abs(a.bottom() - b.bottom()) <= 1;
    QVERIFY2(same == origin,
        qPrintable(QStringLiteral("field %1,%2 to %3,%4; input %5,%6 to %7,%8")
                       .arg(a.left())
                       .arg(a.top())
                       .arg(a.right())
                       .arg(a.bottom())
                       .arg(b.left())
                       .arg(b.top())
                       .arg(b.right())
                       .arg(b.bottom())));
}

void TestTextInput::editIsOnTheHostOnlyWhileAttached()
{
    TestHost host;
    QVERIFY(host.showActive());
    QtTextInput input(host);
    TextInput::Settings settings;
    settings.color = QColor(0x12, 0x34, 0x56);
    input.configure(settings);
    QLineEdit* edit = host.edit();
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), host.widget.get());
    QVERIFY(!edit->isVisible());

    input.setVisible(false);
    input.attach();
    QVERIFY(!edit->isVisible()); // attached, but hidden
    input.setFocus();
    QVERIFY(!input.hasFocus()); // nothing to focus while it does not show
    input.setVisible(true);
    QVERIFY(edit->isVisible());
    input.setFocus();
    QVERIFY(input.hasFocus());
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));

    // Above everything else on the host.
    auto* later = new QWidget(host.widget.get());
    later->show();
    input.setVisible(false);
    input.setVisible(true);
    QCOMPARE(host.widget->children().last(), edit);

    input.detach();
    QVERIFY(!edit->isVisible());
    QVERIFY(!input.hasFocus());
}

void TestTextInput::setUpAnewWhileTypingGoesOn()
{
    // As when the screen turns under an open input: new place, new size, same typing.
    TestHost host;
    QVERIFY(host.showActive());
    QtTextInput input(host);
    Recorder reports(input);
    TextInput::Settings settings;
    settings.fontFamily = QStringLiteral("DejaVu Sans");
    settings.pixelSize = 24;
    input.configure(settings);
    input.setViewport(QRectF(102, 197, 400, 60));
    input.attach();
    input.setFocus();
    typeKeys(host.edit(), QStringLiteral("Fol"));

    settings.pixelSize = 32;
    input.configure(settings);
    input.setViewport(QRectF(150, 100, 600, 80));
    QLineEdit* edit = host.edit();
    QCOMPARE(edit->geometry(), QRect(150, 100, 600, 80));
    const qreal px = edit->font().pointSizeF() * edit->logicalDpiY() / 72.0;
    COMPARE_NEAR(px, 32.0, 0.01);
    QVERIFY(edit->isVisible());
    QVERIFY(input.hasFocus());
    QCOMPARE(reports.count, 0);
    typeKeys(edit, QStringLiteral("ter"));
    QCOMPARE(input.text(), QStringLiteral("Folter"));
}

void TestTextInput::keyboardAndReturnKey_data()
{
    QTest::addColumn<Kb>("keyboard");
    QTest::addColumn<Label>("label");
    QTest::addColumn<int>("hints");
    QTest::addColumn<int>("enterKey");

    QTest::newRow("search field: platform keyboard, done")
        << Kb::Default << Label::Done << int(Qt::ImhNone) << int(Qt::EnterKeyDone);
    QTest::newRow("platform defaults")
        << Kb::Default << Label::Default << int(Qt::ImhNone) << int(Qt::EnterKeyDefault);
    QTest::newRow("numbers, go") << Kb::Number << Label::Go << int(Qt::ImhFormattedNumbersOnly)
                                 << int(Qt::EnterKeyGo);
    QTest::newRow("email, next") << Kb::Email << Label::Next << int(Qt::ImhEmailCharactersOnly)
                                 << int(Qt::EnterKeyNext);
    QTest::newRow("web address, search")
        << Kb::Url << Label::Search << int(Qt::ImhUrlCharactersOnly) << int(Qt::EnterKeySearch);
}

void TestTextInput::keyboardAndReturnKey()
{
    QFETCH(Kb, keyboard);
    QFETCH(Label, label);
    QFETCH(int, hints);
    QFETCH(int, enterKey);

    TestHost host;
    QVERIFY(host.showActive());
    QtTextInput input(host);
    TextInput::Settings settings;
    settings.keyboardType = keyboard;
    settings.returnKeyLabel = label;
    input.configure(settings);
    input.attach();
    input.setFocus();

    QLineEdit* edit = host.edit();
    QCOMPARE(int(edit->inputMethodHints()), hints);
    // What the platform's input method asks of the focused object.
    QInputMethodQueryEvent query(Qt::ImEnterKeyType | Qt::ImHints);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
    QCOMPARE(query.value(Qt::ImEnterKeyType).toInt(), enterKey);
    QCOMPARE(query.value(Qt::ImHints).toInt(), hints);
}

void TestTextInput::hidingWithNoOtherWidgetStillEndsTwice()
{
    // With nothing else to take the focus, hiding alone would leave it on the hidden edit.
    QtDriver d(false);
    QVERIFY(d.host.showActive());
    Editor editor(*d.input());
    d.input()->setText(QStringLiteral("Thun"));
    editor.open();
    d.pressReturn();
    QCOMPARE(editor.ends, (QStringList { "K:Thun", "F:Thun" }));
    QVERIFY(!d.host.edit()->hasFocus());
}

void TestTextInput::popupFocusIsNoEnd()
{
    QtDriver d;
    QVERIFY(d.host.showActive());
    Recorder recorder(*d.input());
    Editor editor(*d.input());
    editor.open();
    for (const Qt::FocusReason reason : { Qt::PopupFocusReason, Qt::ActiveWindowFocusReason }) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(d.host.edit(), &out);
    }
    QCOMPARE(recorder.count, 0);
    QVERIFY(d.input()->isAttached());
    d.loseFocus();
    QCOMPARE(recorder.count, 1);
}

void TestTextInput::hostGoneFirst()
{
    auto host = std::make_unique<TestHost>();
    QVERIFY(host->showActive());
    QtTextInput input(*host);
    Recorder recorder(input);
    input.attach();
    input.setFocus();
    QPointer<QLineEdit> edit = host->edit();
    host->widget.reset();
    QVERIFY(edit.isNull());
    input.setText(QStringLiteral("egal"));
    input.setViewport(QRectF(0, 0, 10, 10));
    input.setVisible(false);
    input.detach();
    QVERIFY(input.text().isEmpty());
    QVERIFY(!input.hasFocus());
    QCOMPARE(recorder.count, 0);
}

QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
