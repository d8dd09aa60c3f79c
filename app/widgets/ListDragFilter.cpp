/*
 * Turns the viewport's mouse events into drag starts: presses, moves and releases feed a
 * DragRecognizer, and when it reports a move past its threshold the callback gets the press point.
 * A double click ends any pending drag, shows the hint and may mark the next press to be skipped.
 */
#include "widgets/ListDragFilter.h"

#include "widgets/Shell.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

ListDragFilter::ListDragFilter(QWidget* viewport, QString doubleClickHint, bool ignorePressAfterHint,
                               StartDrag startDrag)
    : QObject(viewport),
      viewport_(viewport),
      doubleClickHint_(std::move(doubleClickHint)),
      ignorePressAfterHint_(ignorePressAfterHint),
      startDrag_(std::move(startDrag)) {
    viewport_->installEventFilter(this);
}

bool ListDragFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Clears the flag and skips this press, so the recognizer stays released and no drag
        // starts from it.
        if (std::exchange(isCancel_, false)) break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        drag_.press(mouse->button() == Qt::LeftButton, mouse->position().toPoint());
        break;
    }
    case QEvent::MouseMove:
        if (drag_.move(static_cast<QMouseEvent*>(event)->position().toPoint())) startDrag_(drag_.firstPoint());
        break;
    case QEvent::MouseButtonRelease:
        drag_.release();
        break;
    case QEvent::MouseButtonDblClick:
        drag_.release();
        isCancel_ = ignorePressAfterHint_;
        Shell::showMessageBox(doubleClickHint_, Shell::MessageKind::Information);
        return true;
    default:
        break;
    }
    return false;
}
