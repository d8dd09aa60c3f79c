// Picture preview.
#include "catalogue/PicturePreview.h"

#include "catalogue/ImageUtilities.h"

#include <QMouseEvent>
#include <QPainter>

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {}

void PicturePreview::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PicturePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    if (picture_.isNull()) return;
    // Smooth filtering is turned on because the picture is almost always drawn at a size other
    // than its own.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // fitRect gives the target rectangle for the picture's width and height with margins of 2 and
    // 2, and the picture is drawn scaled into it.
    painter.drawImage(ImageUtilities::fitRect(rect(), picture_.width(), picture_.height(), 2, 2), picture_);
}

void PicturePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The signal comes after the base handling, so the wizard sees the new size when it
    // repositions its button or renders its wall.
    emit resized();
}

void PicturePreview::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only a left-button double click asks for another picture; other buttons are ignored.
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
