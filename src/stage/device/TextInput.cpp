#include "TextInput.h"

namespace stage::device {

TextInput::~TextInput() = default;

void TextInput::configure(const Settings& settings)
{
    m_settings = settings;
    applySettings();
}

void TextInput::attach()
{
    guarded([this] {
        m_attached = true;
        present(m_visible);
    });
}

void TextInput::detach()
{
    guarded([this] {
        m_attached = false;
        present(false);
    });
}

void TextInput::setVisible(bool visible)
{
    guarded([this, visible] {
        m_visible = visible;
        present(m_attached && m_visible);
    });
}

void TextInput::setFocus()
{
    guarded([this] {
        if (m_attached && m_visible)
            takeFocus();
    });
}

void TextInput::report(const QString& type)
{
    commitComposition();
    if (m_busy > 0) {
        m_pending.push_back(type);
        return;
    }
    deliver(type);
}

void TextInput::deliver(const QString& type)
{
    // A listener may drop this input (a page rebuilt on the text it reads): then nothing
    // here may be touched again, and what was still waiting dies with it.
    const Guard alive = guard();
    ++m_busy;
    signal(type);
    if (alive.expired())
        return;
    --m_busy;
    flush();
}

void TextInput::flush()
{
    if (m_busy > 0 || m_pending.empty())
        return;
    const QString type = m_pending.front();
    m_pending.pop_front();
    deliver(type);
}

namespace {
/// Reads one character of a set at `i`, taking "\x" as x; moves `i` past it.
QChar readSetChar(const QString& set, qsizetype& i)
{
    if (set[i] == u'\\' && i + 1 < set.size())
        ++i;
    return set[i++];
}
} // namespace

bool TextInput::allows(const QString& restrict, QChar c)
{
    if (restrict.isEmpty())
        return true;
    bool allowing = true;
    bool result = restrict.front() == u'^';
    qsizetype i = 0;
    while (i < restrict.size()) {
        if (restrict[i] == u'^') {
            allowing = !allowing;
            ++i;
            continue;
        }
        const QChar first = readSetChar(restrict, i);
        QChar last = first;
        if (i + 1 < restrict.size()&& restrict[i] == u'-') {
            ++i;
            last = readSetChar(restrict, i);
        }
        if (c >= first && c <= last)
            result = allowing;
    }
    return result;
}

QString TextInput::filtered(const QString& text, const QString& restrict, int maxChars)
{
    QString out;
    for (QChar c : text) {
        if (maxChars > 0 && out.size() >= maxChars)
            break;
        if (allows(restrict, c))
            out.append(c);
    }
    return out;
}

} // namespace stage::device
