#include "Clip.h"

#include <algorithm>

namespace stage {

namespace {
Clip::Binder& binder()
{
    static Clip::Binder b;
    return b;
}
} // namespace

void Clip::setBinder(Binder b)
{
    binder() = std::move(b);
}

Clip::Clip()
{
    m_frames.resize(1);
    m_current = 1;
}

Clip::Clip(const QString& symbol)
    : Clip()
{
    m_symbol = symbol;
    if (binder())
        binder()(*this, symbol);
}

Clip::~Clip() = default;

void Clip::setFrames(std::vector<FrameSpec> frames)
{
    for (auto& [key, weak] : m_placed) {
        if (auto obj = weak.lock())
            removeChild(obj.get());
    }
    m_placed.clear();
    m_removedByCode.clear();
    m_frames = std::move(frames);
    if (m_frames.empty())
        m_frames.resize(1);
    m_current = 0;
    showFrame(1);
}

QString Clip::currentLabel() const
{
    for (int f = m_current; f >= 1; --f) {
        const QString& l = m_frames[static_cast<size_t>(f - 1)].label;
        if (!l.isEmpty())
            return l;
    }
    return QString();
}

std::vector<std::pair<QString, int>> Clip::currentLabels() const
{
    std::vector<std::pair<QString, int>> out;
    for (int f = 1; f <= totalFrames(); ++f) {
        const QString& l = m_frames[static_cast<size_t>(f - 1)].label;
        if (!l.isEmpty())
            out.emplace_back(l, f);
    }
    return out;
}

int Clip::frameOfLabel(const QString& label) const
{
    for (int f = 1; f <= totalFrames(); ++f) {
        if (m_frames[static_cast<size_t>(f - 1)].label == label)
            return f;
    }
    return 0;
}

void Clip::gotoAndStop(int frame)
{
    showFrame(std::clamp(frame, 1, totalFrames()));
}

void Clip::gotoAndStop(const QString& label)
{
    if (const int f = frameOfLabel(label))
        showFrame(f);
}

void Clip::childRemoved(const DisplayObject* child)
{
    if (m_changingFrame)
        return;
    for (auto it = m_placed.begin(); it != m_placed.end(); ++it) {
        if (it->second.lock().get() == child) {
            m_removedByCode.insert(it->first);
            m_placed.erase(it);
            return;
        }
    }
}

void Clip::showFrame(int frame)
{
    if (frame == m_current)
        return;
    const FrameSpec& spec = m_frames[static_cast<size_t>(frame - 1)];
    m_changingFrame = true;

    std::set<QString> keys;
    for (const auto& part : spec.parts)
        keys.insert(part.key);
    for (auto it = m_placed.begin(); it != m_placed.end();) {
        if (keys.count(it->first)) {
            ++it;
            continue;
        }
        if (auto obj = it->second.lock())
            removeChild(obj.get());
        it = m_placed.erase(it);
    }
    std::erase_if(m_removedByCode, [&](const QString& k) { return !keys.count(k); });

    // New parts go right above the part before them in the frame's order, so the frame's
    // stacking holds while code-added children keep their places.
    int insertAt = 0;
    for (const auto& part : spec.parts) {
        if (m_removedByCode.count(part.key))
            continue;
        auto found = m_placed.find(part.key);
        if (found != m_placed.end()) {
            if (auto obj = found->second.lock()) {
                insertAt = getChildIndex(obj.get()) + 1;
                continue;
            }
        }
        DisplayObjectPtr obj = part.make ? part.make() : nullptr;
        if (!obj)
            continue;
        addChildAt(obj, insertAt);
        insertAt = getChildIndex(obj.get()) + 1;
        m_placed[part.key] = obj;
    }
    m_current = frame;
    m_changingFrame = false;
    contentChanged();
}

} // namespace stage
