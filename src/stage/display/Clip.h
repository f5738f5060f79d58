#pragma once

#include "Container.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace stage {

/// One part that a frame places: a key that stays the same on every frame it stands on,
/// and how to make it.
struct FramePart {
    QString key;
    std::function<DisplayObjectPtr()> make;
};

/// One frame: an optional label and its parts, bottom to top.
struct FrameSpec {
    QString label;
    std::vector<FramePart> parts;
};

/// A container with frames numbered from 1 and optional labels. Clips never play by
/// themselves; code moves them with gotoAndStop. A part that stands on consecutive frames
/// is one object whose state (its own frame, listeners, position) survives the change;
/// children that code added stay as they are.
class Clip : public Container {
public:
    Clip();
    /// Bound to the artwork symbol of that name, on frame 1.
    explicit Clip(const QString& symbol);
    ~Clip() override;

    /// Replaces the frames and shows frame 1.
    void setFrames(std::vector<FrameSpec> frames);
    /// The symbol this clip was bound to (empty for a bare clip).
    const QString& symbol() const { return m_symbol; }

    int currentFrame() const { return m_current; }
    int totalFrames() const { return static_cast<int>(m_frames.size()); }
    /// The label of the current frame, else of the nearest labelled frame before it; a null
    /// QString when there is none.
    QString currentLabel() const;
    /// Every label with its frame, in frame order.
    std::vector<std::pair<QString, int>> currentLabels() const;
    /// The frame of a label, or 0.
    int frameOfLabel(const QString& label) const;

    /// Clamped to 1..totalFrames.
    void gotoAndStop(int frame);
    /// An exact label; an unknown one changes nothing.
    void gotoAndStop(const QString& label);

    /// How artwork symbols are turned into frames; installed by the artwork library.
    using Binder = std::function<void(Clip&, const QString& symbol)>;
    static void setBinder(Binder binder);

protected:
    void childRemoved(const DisplayObject* child) override;

private:
    void showFrame(int frame);
    std::vector<FrameSpec> m_frames;
    int m_current = 0;
    QString m_symbol;
    std::map<QString, std::weak_ptr<DisplayObject>> m_placed; // parts placed by the frames
    std::set<QString> m_removedByCode; // parts code took out, while they stand on
    bool m_changingFrame = false;
};

using ClipPtr = std::shared_ptr<Clip>;

} // namespace stage
