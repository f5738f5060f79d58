#include "TextInputDouble.h"

namespace doubles {

void TextInputDouble::setText(const QString& text)
{
    const int max = settings().maxChars;
    m_text = max > 0 ? text.left(max) : text;
}

void TextInputDouble::type(const QString& keys)
{
    if (m_focused)
        m_text = filtered(m_text + keys, settings().restrict, settings().maxChars);
}

void TextInputDouble::compose(const QString& word)
{
    if (m_focused)
        m_composing = word;
}

void TextInputDouble::pressReturn()
{
    if (!m_focused)
        return;
    m_keyboard = false;
    report(KeyboardHidden);
}

void TextInputDouble::hideKeyboard()
{
    if (!m_focused || !m_keyboard)
        return;
    m_keyboard = false;
    report(KeyboardHidden);
}

void TextInputDouble::loseFocus()
{
    if (m_focused)
        dropFocus();
}

void TextInputDouble::present(bool onScreen)
{
    m_onScreen = onScreen;
    if (!onScreen && m_focused)
        dropFocus();
}

void TextInputDouble::takeFocus()
{
    m_focused = true;
    m_keyboard = true;
}

void TextInputDouble::commitComposition()
{
    if (m_composing.isEmpty())
        return;
    type(m_composing);
    m_composing.clear();
}

void TextInputDouble::dropFocus()
{
    // The word being composed is kept only while the input still has the focus.
    commitComposition();
    m_focused = false;
    m_keyboard = false;
    report(FocusLost);
}

} // namespace doubles
