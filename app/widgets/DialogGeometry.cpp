// Remembered dialog geometry.
#include "widgets/DialogGeometry.h"

#include "core/AppSettings.h"
#include "widgets/WindowPlacement.h"

#include <QDialog>
#include <QEvent>

void DialogGeometry::remember(QDialog& dialog, const QString& name) {
    new DialogGeometry(dialog, name);  // owned by dialog
}

DialogGeometry::DialogGeometry(QDialog& dialog, const QString& name) : QObject(&dialog), dialog_(dialog), name_(name) {
    dialog.installEventFilter(this);
}

QString DialogGeometry::name() const { return name_.isEmpty() ? dialog_.objectName() : name_; }

bool DialogGeometry::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show and hide events come from the window system (a minimised dialog and its
    // return); only the dialog's own showing and hiding count here.
    if (watched == &dialog_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show && !restored_) {
            // Before QDialog's own show handling, which centres the dialog on its parent unless
            // it was moved here.
            restored_ = true;
            WindowPlacement::restore(dialog_, AppSettings(), name());
        } else if (event->type() == QEvent::Hide && restored_) {
            AppSettings settings;
            WindowPlacement::save(dialog_, settings, name());
            settings.sync();
        }
    }
    return QObject::eventFilter(watched, event);
}
