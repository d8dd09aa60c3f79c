// Progress window.
#include "print/PrintProgress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 32;
constexpr int kWidth = 380;
}  // namespace

// The window is application-modal, so while it is up the user cannot reach the print dialog's
// other controls. "Отмена" only raises the stop flag, and the work decides when the window goes.
PrintProgress::PrintProgress(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(kWidth);
    icon_ = new QLabel(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    auto* cancel = new QPushButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(cancel, &QPushButton::clicked, this, &PrintProgress::stop);

    auto* top = new QHBoxLayout;
    top->addWidget(icon_);
    // The stretch factor of 1 lets the text take all the width the icon leaves.
    top->addWidget(label1_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(bar_);
    layout->addWidget(cancel, 0, Qt::AlignRight);
}

void PrintProgress::start(const QString& caption, const QString& iconName, const QString& text) {
    setWindowTitle(caption);
    icon_->setPixmap(QIcon::fromTheme(iconName).pixmap(kIconSize, kIconSize));
    setText(text);
    // Until setMaximum gives the real count, the range 0 to 1 with value 0 shows an empty bar. A 0
    // to 0 range would show the busy indicator instead.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    stopped_ = false;
    // The window is shown before adjustSize and move so that its layout, and thus its size, is
    // known when it is centred. For example, with the owner's window centred at (500, 400) and a
    // 380-pixel-wide dialog, rect().center().x() is 189, so the left edge goes to x = 311.
    show();
    adjustSize();
    if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
    raise();
}

void PrintProgress::setText(const QString& text) { label1_->setText(text); }
void PrintProgress::setMaximum(int maximum) { bar_->setRange(0, maximum); }
void PrintProgress::setValue(int value) {
    bar_->setValue(value);
    // The signal fires after the bar already shows value.
    emit advanced(value);
}

void PrintProgress::closeEvent(QCloseEvent* event) {
    stop();
    event->ignore();  // the window goes when the work has seen the stop
}

// Escape reaches reject. Leaving it to stop() alone keeps the window open, just as closeEvent
// does.
void PrintProgress::reject() { stop(); }
