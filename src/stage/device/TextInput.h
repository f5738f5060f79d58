#pragma once

#include "events/Object.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <deque>
#include <optional>

namespace stage::device {

/// The native one-line text input with its soft keyboard, over a viewport in display
/// coordinates (physical px). It stands on the host only while attached, and shows there
/// while also visible. Plain text only.
///
/// Two end reports, each a plain event carrying only its type: `KeyboardHidden` (the soft
/// keyboard went away, or the learner pressed the return key, which also hides it) and
/// `FocusLost`. The word being composed is committed before either is sent, so `text()` read
/// in a listener is whole.
///
/// Reports never nest: one that arises while a listener of another runs, or inside one of
/// this input's own calls (hiding or detaching a focused input moves the focus at once), is
/// sent once that listener or call has finished. So a keyboard end whose listener hides the
/// input is followed, not interrupted, by the focus end: two ends, in that order. A focus end
/// whose listener detaches the input is not followed by a keyboard end, since the keyboard is
/// reported only while the input has the focus. Nothing is reported once the input is
/// destroyed, not even a report already waiting.
class TextInput : public Object {
public:
    static inline const QString KeyboardHidden = QStringLiteral("keyboardHidden");
    static inline const QString FocusLost = QStringLiteral("focusLost");

    enum class KeyboardType { Default, Number, Email, Url };
    enum class ReturnKeyLabel { Default, Done, Go, Next, Search };

    /// Everything fixed when an input is set up; sizes in physical px.
    struct Settings {
        KeyboardType keyboardType = KeyboardType::Default;
        ReturnKeyLabel returnKeyLabel = ReturnKeyLabel::Default;
        QString fontFamily = QStringLiteral("Roboto");
        int pixelSize = 12;
        QColor color = Qt::black;
        /// Allowed characters (see `allows`); empty allows any.
        QString restrict;
        /// Longest text; 0 allows any length.
        int maxChars = 0;
        /// Where the first line of the text begins inside the viewport (physical px): the
        /// top left of the line box of the field that the input stands over, so that the
        /// typed text stands exactly where the field shows it. None: the platform's own
        /// place, its text centred in the viewport's height.
        std::optional<QPointF> textOrigin;
    };

    ~TextInput() override;

    void configure(const Settings& settings);
    const Settings& settings() const { return m_settings; }

    virtual void setViewport(const QRectF& display) = 0;
    virtual QRectF viewport() const = 0;

    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;

    /// Puts the input on the host or takes it off; a focused input loses the focus.
    void attach();
    void detach();
    bool isAttached() const { return m_attached; }
    /// Shows or hides the input (it shows only while attached); hiding takes the focus.
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    /// Gives the input the focus and brings up the soft keyboard; only while it shows.
    void setFocus();
    bool hasFocus() const { return focused(); }

    /// Whether `restrict` lets `c` be typed. The set lists characters and ranges ("a-z");
    /// a "^" turns the characters after it into ones refused, the next "^" back into ones
    /// allowed; "\" takes the next character as itself ("\-", "\^", "\\"). A set that starts
    /// with "^" allows everything it does not refuse; a later match overrides an earlier one.
    static bool allows(const QString& restrict, QChar c);
    /// `text` as typing it would leave it: refused characters dropped, cut at `maxChars`.
    static QString filtered(const QString& text, const QString& restrict, int maxChars);

protected:
    /// A platform end report: commits the composed word, then sends the report now, or once
    /// the listener or call it arose inside has finished.
    void report(const QString& type);

    virtual void applySettings() = 0;
    /// Shows the native input on the host or takes it away; away, it must give up the focus.
    virtual void present(bool onScreen) = 0;
    virtual void takeFocus() = 0;
    virtual bool focused() const = 0;
    /// Ends the platform's composition, so that the word being typed joins the text.
    virtual void commitComposition() = 0;

private:
    template <class Step> void guarded(Step step)
    {
        ++m_busy;
        step();
        --m_busy;
        flush();
    }
    void deliver(const QString& type);
    void flush();

    Settings m_settings;
    bool m_attached = false;
    bool m_visible = true;
    int m_busy = 0;
    std::deque<QString> m_pending;
};

} // namespace stage::device
