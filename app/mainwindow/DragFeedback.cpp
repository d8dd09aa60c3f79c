// Drag feedback in the status line.
#include "mainwindow/DragFeedback.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "widgets/DragTooltip.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStatusBar>

// The object's only state is listDragRunning_. Engine notifications arriving through the session
// drive both the status text and the Escape filter.
DragFeedback::DragFeedback(DesignSession& session, QStatusBar& statusLine, QObject* parent)
    : QObject(parent), session_(session), statusLine_(statusLine) {
    connect(&session_, &DesignSession::notificationHandled, this, &DragFeedback::onNotification);
}

// If a list drag is still running, this removes the application-wide filter, so the application
// never calls a destroyed object.
DragFeedback::~DragFeedback() { setListDragRunning(false); }

// The refusal code becomes a reason, and an unknown code gives an empty one. The outcome then
// picks the sentence. For example, TESS_REFUSAL_NO_ROOM with TESS_DRAG_PUT_BACK gives "Элемент не
// перемещён: нет места". A drag still going on with no reason gives an empty text, which clears
// the line.
QString DragFeedback::text(int refusal, int outcome) {
    QString reason;
    switch (refusal) {
    case TESS_REFUSAL_NO_ROOM:
        reason = tr("нет места");
        break;
    case TESS_REFUSAL_OUTSIDE_CARCASS:
        reason = tr("выходит за каркас");
        break;
    case TESS_REFUSAL_OUTSIDE_WARDROBE:
        reason = tr("вне шкафа");
        break;
    default:
        break;
    }
    switch (outcome) {
    case TESS_DRAG_GOING_ON:
        return reason.isEmpty() ? QString() : tr("Сюда нельзя: %1").arg(reason);
    case TESS_DRAG_NOT_ADDED:
        return tr("Ничего не добавлено: %1").arg(reason);
    case TESS_DRAG_PUT_BACK:
        return tr("Элемент не перемещён: %1").arg(reason);
    case TESS_DRAG_LAST_FIT:
        return tr("Элемент оставлен там, где он помещался: %1").arg(reason);
    case TESS_DRAG_REMOVED:
        return tr("Элемент удалён: его отпустили вне шкафа");
    case TESS_DRAG_CANCELLED:
        return tr("Перетаскивание отменено");
    default:  // placed
        return QString();
    }
}

void DragFeedback::onNotification(int code) {
    switch (code) {
    case TESS_EVENT_NEW_ELEMENT_DRAGGED:
    case TESS_EVENT_MATERIAL_DRAGGED:
        setListDragRunning(true);
        break;
    case TESS_EVENT_NEW_ELEMENT_DROPPED:
    case TESS_EVENT_MATERIAL_DROPPED:
        setListDragRunning(false);
        break;
    case TESS_EVENT_DRAG_FEEDBACK: {
        // The outcome is filled in through the pointer by the same engine call that returns the
        // refusal.
        int outcome = TESS_DRAG_GOING_ON;
        const int refusal = session_.engine()->scene_get_drag_refusal(session_.handles().activeScene, &outcome);
        // The pointer's picture turns red only for drags started in a list, and only while the
        // drag is still running over a refused spot.
        if (listDragRunning_)
            DragTooltip::showRefused(session_.engine(), outcome == TESS_DRAG_GOING_ON && refusal != TESS_REFUSAL_NONE);
        const QString message = text(refusal, outcome);
        if (message.isEmpty()) statusLine_.clearMessage();
        else statusLine_.showMessage(message, outcome == TESS_DRAG_GOING_ON ? 0 : kResultShownMs);
        break;
    }
    default:
        break;
    }
}

void DragFeedback::setListDragRunning(bool running) {
    // The guard keeps the filter from being installed twice or removed when it is not installed.
    if (running == listDragRunning_) return;
    listDragRunning_ = running;
    if (running) QCoreApplication::instance()->installEventFilter(this);
    else if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// Escape is swallowed only when the engine actually cancels a drag. Any other event, or an Escape
// with nothing to cancel, passes on.
bool DragFeedback::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        session_.engine()->scene_cancel_drag(session_.handles().activeScene)) {
        setListDragRunning(false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
