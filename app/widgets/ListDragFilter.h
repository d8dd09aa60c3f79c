// The mouse handling of a list whose items are dragged into a scene: a left press followed by a move
// past the threshold starts the drag at the press; a double click shows a hint instead.
#pragma once

#include "widgets/DragRecognizer.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

class ListDragFilter final : public QObject {
public:
    using StartDrag = std::function<void(QPoint pressedAt)>;

    // Watches viewport (the list's, whose coordinates startDrag receives). With
    // ignorePressAfterHint the press that follows the hint's double click starts nothing.
    ListDragFilter(QWidget* viewport, QString doubleClickHint, bool ignorePressAfterHint, StartDrag startDrag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* viewport_;
    QString doubleClickHint_;
    bool ignorePressAfterHint_;
    StartDrag startDrag_;
    DragRecognizer drag_;
    bool isCancel_ = false;  // the hint was shown: the next press starts no drag
};
