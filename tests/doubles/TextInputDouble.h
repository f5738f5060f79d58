#pragma once

#include "device/TextInput.h"

namespace doubles {

/// A text input without a widget. A test plays the learner and the platform: it types,
/// composes a word and commits it, presses the return key, lets the system hide the keyboard
/// or takes the focus away. The end reports follow the same rules as on the device, from the
/// same code: hiding or detaching the focused input loses the focus at once, and that report
/// waits for the listener or call it arose in.
class TextInputDouble : public stage::device::TextInput {
public:
    void setViewport(const QRectF& display) override { m_viewport = display; }
    QRectF viewport() const override { return m_viewport; }
    /// Cut at the maximum length, as a line edit does; the allowed characters apply to typing.
    void setText(const QString& text) override;
    QString text() const override { return m_text; }

    /// Whether the input stands on the host and shows there.
    bool onScreen() const { return m_onScreen; }
    bool keyboardShown() const { return m_keyboard; }
    /// The word being composed: not part of `text()` until committed.
    const QString& composing() const { return m_composing; }

    /// Keys typed into the focused input, after the allowed characters and maximum length.
    void type(const QString& keys);
    /// A word under composition, as a soft keyboard with suggestions holds it.
    void compose(const QString& word);
    /// The platform commits the word being composed.
    void commit() { commitComposition(); }
    /// The return (Done) key: hides the keyboard and ends the input.
    void pressReturn();
    /// The system hides the soft keyboard (its own button, the Back key).
    void hideKeyboard();
    /// The focus goes elsewhere (a tap outside, another field).
    void loseFocus();

protected:
    void applySettings() override { }
    void present(bool onScreen) override;
    void takeFocus() override;
    bool focused() const override { return m_focused; }
    void commitComposition() override;

private:
    void dropFocus();

    QRectF m_viewport;
    QString m_text;
    QString m_composing;
    bool m_onScreen = false;
    bool m_focused = false;
    bool m_keyboard = false;
};

} // namespace doubles
