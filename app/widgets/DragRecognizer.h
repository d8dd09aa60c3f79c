// Recognises the start of a drag in a list: a left-button press followed by a move of more than two
// pixels horizontally or vertically.
#pragma once

#include <QPoint>

#include <cstdlib>

class DragRecognizer final {
public:
    static constexpr int kThreshold = 2;  // pixels a press may wander without starting a drag

    void press(bool leftButton, QPoint point) {
        isMouseDown_ = leftButton;
        firstPoint_ = point;
    }
    // True once when the pointer has moved far enough from the press: the drag starts at firstPoint().
    bool move(QPoint point) {
        if (!isMouseDown_) return false;
        if (std::abs(point.x() - firstPoint_.x()) <= kThreshold && std::abs(point.y() - firstPoint_.y()) <= kThreshold) {
            return false;
        }
        isMouseDown_ = false;
        return true;
    }
    void release() { isMouseDown_ = false; }

    bool isMouseDown() const { return isMouseDown_; }
    QPoint firstPoint() const { return firstPoint_; }

private:
    bool isMouseDown_ = false;
    QPoint firstPoint_{-1, -1};
};
