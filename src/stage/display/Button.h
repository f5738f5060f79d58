#pragma once

#include "Container.h"

namespace stage {

/// A button with up, over, down and hit looks. The hit look is its hit area and is never
/// drawn; the button shows the down look while pressed and the over look while a pointer
/// rests on it unpressed. Code may swap the up look (a chosen answer, a current topic).
class Button : public Container {
public:
    Button();

    enum class State { Up, Over, Down };

    void setUpState(DisplayObjectPtr look);
    void setOverState(DisplayObjectPtr look);
    void setDownState(DisplayObjectPtr look);
    void setHitState(DisplayObjectPtr look);
    DisplayObjectPtr upState() const { return m_looks[0]; }
    DisplayObjectPtr overState() const { return m_looks[1]; }
    DisplayObjectPtr downState() const { return m_looks[2]; }
    DisplayObjectPtr hitState() const { return m_hit; }
    State state() const { return m_state; }

    /// Whether a point in this button's space lies on its hit look (the up look if none).
    bool hitArea(QPointF local) const;

private:
    void show(State s);
    void onDown(class PointerEvent&);
    void onUp(class PointerEvent&);
    void onOut(class PointerEvent&);
    void onMove(class PointerEvent&);
    DisplayObjectPtr m_looks[3];
    DisplayObjectPtr m_hit;
    State m_state = State::Up;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace stage
