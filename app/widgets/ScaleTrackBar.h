// A horizontal track bar for a texture scale (positions 1 ... 100, start 10) that remembers that a
// new drag or keyboard run has begun: set when it takes the focus or the mouse is pressed on it,
// taken (and cleared) by the first change that follows.
#pragma once

#include <QSlider>

#include <utility>

class ScaleTrackBar final : public QSlider {
    Q_OBJECT
public:
    explicit ScaleTrackBar(QWidget* parent = nullptr);

    // True once after a new run of changes began.
    bool takeRunStart() { return std::exchange(runStarting_, false); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool runStarting_ = false;
};
