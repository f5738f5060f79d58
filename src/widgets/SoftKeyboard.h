#pragma once

#include "device/TextInput.h"
#include "display/Container.h"
#include "display/TextBox.h"

#include <QPointF>
#include <QRectF>

#include <memory>

namespace stage {
class PointerEvent;
class Stage;
} // namespace stage

namespace course {

/// Typing into a page's text field through the platform's one-line input and its soft
/// keyboard. An unseen tap area lies over the field and a third of its height above it; a tap
/// opens the native input exactly over the field, filled with the field's text, and gives it
/// the focus. When the keyboard closes or the input loses the focus, the text goes back into
/// the field, which raises "USER_INPUT" and then "POPUP_HIDE".
///
/// The caller adds the widget to the field's parent, at the parent's origin, above the field.
/// The field shows plain text only: whatever is typed stands there as typed, markup included.
class SoftKeyboard : public stage::Container {
public:
    static inline const QString UserInput = QStringLiteral("USER_INPUT");
    static inline const QString PopupShow = QStringLiteral("POPUP_SHOW");
    static inline const QString PopupHide = QStringLiteral("POPUP_HIDE");
    static inline const QString ResetZoom = QStringLiteral("RESET_ZOOM");

    /// `offset` is the position of the field's parent in the course player's coordinates;
    /// `init` is the control beside the field that hides while typing; `hint` the optional
    /// placeholder, shown after an input that leaves the field empty.
    SoftKeyboard(stage::Stage* theStage, QPointF offset, std::shared_ptr<stage::TextBox> field,
        const stage::TextFormat& format, stage::device::TextInput::KeyboardType keyboardType,
        stage::device::TextInput::ReturnKeyLabel returnKey, stage::DisplayObjectPtr init,
        std::shared_ptr<stage::TextBox> hint = nullptr);
    ~SoftKeyboard() override;

    stage::device::TextInput* input() const { return m_input.get(); }
    const QRectF& viewport() const { return m_viewport; }
    stage::DisplayObject* tapArea() const { return getChildAt(0).get(); }

    /// A tap on the tap area: opens an input.
    void userInput(stage::PointerEvent& e);

    /// Whether an input is open: the native input shows in place of the field.
    bool typing() const;
    /// Goes on with the input that `previous`, the widget of an earlier layout of the same
    /// field, has open: the native input moves here with its text, its focus and its
    /// keyboard, to stand over this field, and ends here. Nothing when `previous` is not
    /// typing. A page that rebuilds its field while the learner types (a turn of the
    /// screen) so loses nothing of what was typed.
    void carryOn(SoftKeyboard& previous);

private:
    void listen();
    void keyboardDone(stage::Event& e);
    void inputDone(stage::Event& e);
    void updateText();
    static QRectF viewportFor(const stage::Stage* theStage, QPointF offset,
        const stage::TextBox& field, const stage::DisplayObject* init);

    stage::Stage* m_stage;
    std::unique_ptr<stage::device::TextInput> m_input;
    std::shared_ptr<stage::TextBox> m_field;
    stage::DisplayObjectPtr m_init;
    std::shared_ptr<stage::TextBox> m_hint;
    QRectF m_viewport;
};

} // namespace course
