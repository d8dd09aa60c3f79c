// Brings a dialog the user can resize back at the size and place it had when last closed, the way
// the main window's placement does: restored when first shown, stored whenever it is hidden
// (accepted, rejected or closed), under the dialog's object name unless given another name.
#pragma once

#include <QObject>
#include <QString>

class QDialog;

class DialogGeometry final : public QObject {
    Q_OBJECT
public:
    // Watches dialog for as long as it lives (the helper is its child).
    static void remember(QDialog& dialog, const QString& name = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogGeometry(QDialog& dialog, const QString& name);
    QString name() const;

    QDialog& dialog_;
    QString name_;
    bool restored_ = false;
};
