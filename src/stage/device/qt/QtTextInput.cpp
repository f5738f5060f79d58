#include "QtTextInput.h"

#include "StageLog.h"
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <functional>

namespace stage::device {

namespace {

/// Drops refused characters as they come in (typed or pasted) instead of refusing the
/// whole change, so a paste keeps what fits.
class RestrictValidator : public QValidator {
public:
    using QValidator::QValidator;
    QString restrict;

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (TextInput::allows(restrict, input[i]))
                kept.append(input[i]);
            else if (i < pos)
                --cursor;
        }
        input = kept;
        pos = cursor;
        return Acceptable;
    }
};

/// QLineEdit has no return-key label of its own: the input method asks for it here.
/// The return key and the loss of focus are handed on, not handled.
class NativeLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    Qt::EnterKeyType enterKey = Qt::EnterKeyDefault;
    std::function<void()> onReturn;
    std::function<void()> onFocusLost;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        if (query == Qt::ImEnterKeyType)
            return int(enterKey);
        return QLineEdit::inputMethodQuery(query);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!isReturn || !onReturn)
            return QLineEdit::keyPressEvent(event);
        event->accept();
        // A copy: the handler may drop the input, which clears the member.
        const auto handler = onReturn;
        handler();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        // A popup (the edit's own menu) or another window takes the focus only for a
        // while; the focus comes back to the edit, so the input goes on.
        const Qt::FocusReason reason = event->reason();
        const bool ends = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        if (ends)
            QGuiApplication::inputMethod()->commit();
        QLineEdit::focusOutEvent(event);
        if (!ends)
            return;
        if (const auto handler = onFocusLost)
            handler();
    }
};

NativeLineEdit* native(QLineEdit* edit)
{
    return static_cast<NativeLineEdit*>(edit);
}

Qt::InputMethodHints hintsFor(TextInput::KeyboardType type)
{
    switch (type) {
    case TextInput::KeyboardType::Number:
        return Qt::ImhFormattedNumbersOnly;
    case TextInput::KeyboardType::Email:
        return Qt::ImhEmailCharactersOnly;
    case TextInput::KeyboardType::Url:
        return Qt::ImhUrlCharactersOnly;
    case TextInput::KeyboardType::Default:
        break;
    }
    return Qt::ImhNone;
}

Qt::EnterKeyType enterKeyFor(TextInput::ReturnKeyLabel label)
{
    switch (label) {
    case TextInput::ReturnKeyLabel::Done:
        return Qt::EnterKeyDone;
    case TextInput::ReturnKeyLabel::Go:
        return Qt::EnterKeyGo;
    case TextInput::ReturnKeyLabel::Next:
        return Qt::EnterKeyNext;
    case TextInput::ReturnKeyLabel::Search:
        return Qt::EnterKeySearch;
    case TextInput::ReturnKeyLabel::Default:
        break;
    }
    return Qt::EnterKeyDefault;
}

} // namespace

QtTextInput::QtTextInput(NativeHost& host)
    : m_host(host)
{
    auto* edit = new NativeLineEdit(host.overlayParent());
    edit->hide();
    edit->setFrame(false);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setAutoFillBackground(false);
    edit->onReturn = [this] { returnPressed(); };
    edit->onFocusLost = [this] {
        qCDebug(lcTextInput) << "focus lost";
        report(FocusLost);
    };
    m_edit = edit;
    m_keyboardWatch = QObject::connect(QGuiApplication::inputMethod(),
        &QInputMethod::visibleChanged, edit, [this] { keyboardVisibilityChanged(); });
    applySettings();
}

QtTextInput::~QtTextInput()
{
    QObject::disconnect(m_keyboardWatch);
    if (!m_edit)
        return;
    NativeLineEdit* edit = native(m_edit);
    edit->onReturn = nullptr;
    edit->onFocusLost = nullptr;
    edit->hide();
    // Later: the edit's own key or focus event may be what is dropping this input.
    edit->deleteLater();
}

void QtTextInput::setViewport(const QRectF& display)
{
    m_viewport = display;
    if (m_edit)
        m_edit->setGeometry(m_host.widgetRect(display));
}

void QtTextInput::setText(const QString& text)
{
    if (m_edit)
        m_edit->setText(text);
}

QString QtTextInput::text() const
{
    return m_edit ? m_edit->text() : QString();
}

void QtTextInput::applySettings()
{
    if (!m_edit)
        return;
    NativeLineEdit* edit = native(m_edit);
    const Settings& s = settings();
    edit->setInputMethodHints(hintsFor(s.keyboardType));
    edit->enterKey = enterKeyFor(s.returnKeyLabel);
    edit->setMaxLength(s.maxChars > 0 ? s.maxChars : 32767);
    auto* validator = edit->findChild<RestrictValidator*>(QString(), Qt::FindDirectChildrenOnly);
    if (!validator)
        validator = new RestrictValidator(edit);
    validator->restrict = s.restrict;
    edit->setValidator(s.restrict.isEmpty() ? nullptr : validator);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, s.color);
    palette.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(palette);
    applyFont();
    applyTextOrigin();
    if (edit->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnterKeyType);
}

void QtTextInput::applyFont()
{
    // A point size, not a pixel size: pixel sizes are whole widget pixels, which at a ratio
    // such as 2.75 would miss the physical size by up to a pixel and a half.
    const qreal widgetPx = m_host.widgetLength(settings().pixelSize);
    QFont font(settings().fontFamily);
    font.setPointSizeF(qMax(0.5, widgetPx * 72.0 / m_edit->logicalDpiY()));
    m_edit->setFont(font);
}

void QtTextInput::applyTextOrigin()
{
    const std::optional<QPointF> origin = settings().textOrigin;
    if (!origin) {
        m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_edit->setTextMargins(0, 0, 0, 0);
        return;
    }
    // The line edit sets its line 2 px in from the left of its contents and, aligned to the
    // top, 1 px down; the margins make up the rest to the field's own line, in whole widget
    // pixels (a margin may be negative).
    constexpr int EditLeft = 2, EditTop = 1;
    m_edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_edit->setTextMargins(qRound(m_host.widgetLength(origin->x())) - EditLeft,
        qRound(m_host.widgetLength(origin->y())) - EditTop, 0, 0);
}

void QtTextInput::present(bool onScreen)
{
    if (!m_edit)
        return;
    if (onScreen) {
        m_edit->setGeometry(m_host.widgetRect(m_viewport));
        m_edit->show();
        m_edit->raise();
        return;
    }
    if (m_edit->hasFocus())
        commitComposition();
    m_edit->hide();
    // Hiding moves the focus on only where there is another widget to take it.
    if (m_edit && m_edit->hasFocus())
        m_edit->clearFocus();
}

void QtTextInput::takeFocus()
{
    if (!m_edit)
        return;
    m_keyboardEnded = false;
    m_edit->setFocus(Qt::OtherFocusReason);
    QGuiApplication::inputMethod()->show();
}

bool QtTextInput::focused() const
{
    return m_edit && m_edit->hasFocus();
}

void QtTextInput::commitComposition()
{
    QGuiApplication::inputMethod()->commit();
}

void QtTextInput::keyboardVisibilityChanged()
{
    if (!focused() || !isAttached())
        return;
    if (QGuiApplication::inputMethod()->isVisible()) {
        m_keyboardEnded = false;
        return;
    }
    if (m_keyboardEnded)
        return;
    m_keyboardEnded = true;
    qCDebug(lcTextInput) << "soft keyboard hidden";
    report(KeyboardHidden);
}

void QtTextInput::returnPressed()
{
    // Marked first: the keyboard's own hide notice that follows is this same end.
    m_keyboardEnded = true;
    commitComposition();
    QGuiApplication::inputMethod()->hide();
    qCDebug(lcTextInput) << "return key";
    report(KeyboardHidden);
}

} // namespace stage::device
