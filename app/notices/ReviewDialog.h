// The modal "Оставьте ваш отзыв о программе" dialog: asks for a review or a feature request,
// with a check box that stops it for good.
#pragma once

#include <QDialog>
#include <QUrl>

class QCheckBox;

class ReviewDialog final : public QDialog {
    Q_OBJECT
public:
    // supportPage: opened by both link buttons, which then close the dialog with OK.
    ReviewDialog(const QUrl& supportPage, QWidget* parent);

    bool neverShowAgain() const;

private:
    QCheckBox* neverShow_ = nullptr;
};
