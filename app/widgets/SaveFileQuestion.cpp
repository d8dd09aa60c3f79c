/*
 * Builds a modal save dialog, lets the caller reach it through opened, runs it and returns the
 * first selected path, or an empty string on cancel or no selection.
 */
#include "widgets/SaveFileQuestion.h"

#include <QFileDialog>

QString SaveFileQuestion::ask(QWidget* parent, const QString& objectName, const QString& filter, const QString& suffix,
                              const QString& name, const std::function<void(QWidget*)>& opened) {
    QFileDialog dialog(parent);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(name);
    if (opened) opened(&dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}
