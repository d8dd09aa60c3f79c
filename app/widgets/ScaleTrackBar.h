// A horizontal track bar for a texture scale (positions 1 ... 100, start 10) that remembers that a
// new drag, keyboard or wheel run has begun: set when it takes the focus, the mouse is pressed on
// it, or the wheel turns it without the focus after a pause; taken (and cleared) by the first
// change that follows.
#pragma once

#include <QElapsedTimer>
#include <QSlider>

#include <utility>

class ScaleTrackBar final : public QSlider {
    Q_OBJECT
public:
    // Wheel turns closer together than this belong to one run.
    static constexpr int kWheelRunPauseMs = 800;

    explicit ScaleTrackBar(QWidget* parent = nullptr);

    // True once after a new run of changes began.
    bool takeRunStart() { return std::exchange(runStarting_, false); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool runStarting_ = false;
    QElapsedTimer lastWheel_;
};
