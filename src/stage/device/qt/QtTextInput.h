#pragma once

#include "device/NativeHost.h"
#include "device/TextInput.h"

#include <QMetaObject>
#include <QPointer>

class QLineEdit;

namespace stage::device {

/// The text input as a QLineEdit on the host widget. The soft keyboard's going away comes
/// from QInputMethod::visibleChanged; the return key ends the input the same way, also where
/// there is no soft keyboard. A focus loss to a popup (the edit's own context menu) or to
/// another window is no end: the input keeps its place and takes the focus back.
///
/// The line edit belongs to this object: it is deleted with it (later, as its own event may
/// be what dropped us), or with the host widget if that goes first.
class QtTextInput : public TextInput {
public:
    explicit QtTextInput(NativeHost& host);
    ~QtTextInput() override;

    void setViewport(const QRectF& display) override;
    QRectF viewport() const override { return m_viewport; }
    void setText(const QString& text) override;
    QString text() const override;

protected:
    void applySettings() override;
    void present(bool onScreen) override;
    void takeFocus() override;
    bool focused() const override;
    void commitComposition() override;

private:
    void keyboardVisibilityChanged();
    void returnPressed();
    void applyFont();
    void applyTextOrigin();

    NativeHost& m_host;
    QRectF m_viewport;
    QPointer<QLineEdit> m_edit;
    QMetaObject::Connection m_keyboardWatch;
    /// The keyboard end of this focus has been reported; a late hide notice is not a new one.
    bool m_keyboardEnded = false;
};

} // namespace stage::device
