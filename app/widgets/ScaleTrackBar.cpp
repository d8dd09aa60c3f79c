// The texture-scale track bar.
#include "widgets/ScaleTrackBar.h"

ScaleTrackBar::ScaleTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(1, 100);
    setValue(10);
    setFocusPolicy(Qt::StrongFocus);
}

void ScaleTrackBar::focusInEvent(QFocusEvent* event) {
    runStarting_ = true;
    QSlider::focusInEvent(event);
}

void ScaleTrackBar::mousePressEvent(QMouseEvent* event) {
    runStarting_ = true;
    QSlider::mousePressEvent(event);
}

void ScaleTrackBar::wheelEvent(QWheelEvent* event) {
    // A focused bar began its run when it took the focus.
    if (!hasFocus() && (!lastWheel_.isValid() || lastWheel_.elapsed() > kWheelRunPauseMs)) runStarting_ = true;
    lastWheel_.start();
    QSlider::wheelEvent(event);
}
