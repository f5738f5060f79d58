#include "SoftKeyboard.h"

#include "StageSize.h"

#include "device/DeviceInfo.h"
#include "device/Services.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "events/InputEvents.h"

#include <cmath>

namespace course {

using stage::device::Services;
using stage::device::TextInput;

namespace {
/// The status bar of iOS 7 and later, which the course player lies below.
constexpr double IosInset = 40;

bool onIos(std::uint32_t* major = nullptr)
{
    if (!Services::hasCurrent() || !Services::current().deviceInfo)
        return false;
    const auto& info = *Services::current().deviceInfo;
    if (!info.isIos())
        return false;
    if (major)
        *major = StageSize::iosMajorVersion(info.os());
    return true;
}
} // namespace

SoftKeyboard::SoftKeyboard(stage::Stage* theStage, QPointF offset,
    std::shared_ptr<stage::TextBox> field, const stage::TextFormat& format,
    TextInput::KeyboardType keyboardType, TextInput::ReturnKeyLabel returnKey,
    stage::DisplayObjectPtr init, std::shared_ptr<stage::TextBox> hint)
    : m_stage(theStage)
    , m_field(std::move(field))
    , m_init(std::move(init))
    , m_hint(std::move(hint))
{
    if (Services::hasCurrent() && Services::current().makeTextInput)
        m_input = Services::current().makeTextInput();
    TextInput::Settings settings;
    settings.keyboardType = keyboardType;
    settings.returnKeyLabel = returnKey;
    settings.fontFamily = format.font;
    settings.color = format.color;
    settings.pixelSize = format.size;
    settings.restrict = m_field->restrict();
    settings.maxChars = m_field->maxChars();
    m_viewport = viewportFor(theStage, offset, *m_field, m_init.get());
    // The field's first line on the display: its box, below the top inset of iOS 7 and
    // later, then the inner margin of every text box.
    std::uint32_t major = 0;
    const double inset = onIos(&major) && major >= 7 ? IosInset : 0;
    const QPointF line(m_field->x() + offset.x() + stage::TextBox::Margin,
        m_field->y() + offset.y() + inset + stage::TextBox::Margin);
    settings.textOrigin = line - m_viewport.topLeft();
    if (m_input) {
        m_input->configure(settings);
        m_input->setViewport(m_viewport);
        m_input->setVisible(false);
    }

    // Unseen, yet it takes taps: over the field and a third of its height above it.
    const double fx = m_field->x(), fy = m_field->y();
    const double fw = m_field->width(), fh = m_field->height();
    addChild(stage::Shape::rect(QRectF(fx, fy - fh / 3, fw, fh * 4 / 3), Qt::white, 0.001));
    on(stage::PointerEvent::Click, this, &SoftKeyboard::userInput);
}

SoftKeyboard::~SoftKeyboard() = default;

QRectF SoftKeyboard::viewportFor(
    const stage::Stage* theStage, QPointF o, const stage::TextBox& f, const stage::DisplayObject* i)
{
    std::uint32_t major = 0;
    const double fx = f.x(), fy = f.y(), fw = f.width(), fh = f.height();
    if (onIos(&major) && i) {
        const double ix = i->x(), iw = i->width();
        if (major >= 7) {
            const bool large
                = theStage && theStage->stageWidth() > 1000 && theStage->stageHeight() > 1000;
            // Below the inset, and 1 px further down.
            const double y = fy + o.y() + IosInset + 1;
            if (large)
                return QRectF(fx + o.x() + 3, y, ix - fx + iw - 29, fh);
            return QRectF(fx + o.x() + 2, y, ix - fx + iw - 10, fh);
        }
        return QRectF(fx + o.x() + 2, fy + o.y() + 1, ix - fx + iw - 10, fh);
    }
    return QRectF(fx + o.x() + 2, fy + o.y() - 3, fw, fh);
}

void SoftKeyboard::userInput(stage::PointerEvent&)
{
    if (!m_input)
        return;
    stage::Stage* root = stage() ? stage() : m_stage;
    // The input stands over the field as laid out now: on iOS the screen stops turning with
    // the device until the input ends.
    if (root && onIos() && !m_orientationHold)
        m_orientationHold = root->holdOrientation();
    // The input's place is worked out for the unzoomed screen: the app root undoes any zoom
    // before the input shows.
    if (root)
        root->signal(ResetZoom);
    listen();
    if (m_hint)
        m_hint->setVisible(false);
    m_input->setText(m_field->text());
    m_field->setVisible(false);
    if (m_init)
        m_init->setVisible(false);
    m_input->setVisible(true);
    m_input->attach();
    m_input->setFocus();
    m_field->signal(PopupShow);
}

void SoftKeyboard::listen()
{
    m_input->on(TextInput::FocusLost, this, &SoftKeyboard::inputDone);
    m_input->on(TextInput::KeyboardHidden, this, &SoftKeyboard::keyboardDone);
}

bool SoftKeyboard::typing() const
{
    return m_input && m_input->isAttached() && m_input->isVisible();
}

void SoftKeyboard::carryOn(SoftKeyboard& previous)
{
    if (!m_input || !previous.typing())
        return;
    // The input of this widget was never opened: it gives way to the open one, which takes
    // this field's look and place. Moving it, rather than its text, keeps the word being
    // composed and the keyboard up.
    const TextInput::Settings settings = m_input->settings();
    previous.m_input->off(TextInput::FocusLost, &previous, &SoftKeyboard::inputDone);
    previous.m_input->off(TextInput::KeyboardHidden, &previous, &SoftKeyboard::keyboardDone);
    m_input = std::move(previous.m_input);
    m_orientationHold = std::move(previous.m_orientationHold);
    m_input->configure(settings);
    m_input->setViewport(m_viewport);
    listen();
    if (m_hint)
        m_hint->setVisible(false);
    m_field->setVisible(false);
    if (m_init)
        m_init->setVisible(false);
}

void SoftKeyboard::keyboardDone(stage::Event&)
{
    m_input->off(TextInput::KeyboardHidden, this, &SoftKeyboard::keyboardDone);
    updateText();
}

void SoftKeyboard::inputDone(stage::Event&)
{
    m_input->off(TextInput::KeyboardHidden, this, &SoftKeyboard::keyboardDone);
    m_input->off(TextInput::FocusLost, this, &SoftKeyboard::inputDone);
    m_input->detach();
    updateText();
}

void SoftKeyboard::updateText()
{
    // A listener of "USER_INPUT" may rebuild the page and drop this widget with its field:
    // both stay alive until the end has been told whole.
    const auto self = shared_from_this();
    const std::shared_ptr<stage::TextBox> field = m_field;
    // The screen turns again, also when this widget is no longer shown (its page was left
    // while the learner typed): a hold kept then would stop the screen for good.
    m_orientationHold.reset();
    field->setText(m_input->text());
    m_input->setVisible(false);
    field->setVisible(true);
    if (m_init)
        m_init->setVisible(true);
    if (m_hint && field->text().isEmpty())
        m_hint->setVisible(true);
    field->signal(UserInput);
    field->signal(PopupHide);
}

} // namespace course
