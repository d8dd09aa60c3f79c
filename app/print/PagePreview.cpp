// Preview page view.
#include "print/PagePreview.h"

#include <QPainter>

namespace {
constexpr int kBorder = 10;  // pixels of background around the page
const QColor kBackground(0x40, 0x40, 0x40);
}  // namespace

// slide_ runs from 0 to 1 over kTransitionMs and repaints at each step. When it finishes, the
// leaving page is dropped, so only the current page is painted.
PagePreview::PagePreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image32"));
    slide_.setDuration(kTransitionMs);
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&slide_, &QVariantAnimation::finished, this, [this] {
        leaving_ = QImage();
        update();
    });
}

// Shows the page at once, cutting any slide in progress short.
void PagePreview::setPage(const QImage& page) {
    slide_.stop();
    leaving_ = QImage();
    page_ = page;
    update();
}

// The page shown so far becomes the leaving one and the slide restarts from 0; forward chooses the
// direction in which both pages move.
void PagePreview::pushPage(const QImage& page, bool forward) {
    slide_.stop();
    leaving_ = page_;
    page_ = page;
    forward_ = forward;
    slide_.start();
}

// The page scaled to fit the widget less kBorder on each side and centred. The result is empty for
// a null image or a widget too small to hold it.
QRect PagePreview::placeOf(const QImage& page) const {
    if (page.isNull()) return {};
    const QSize room = size() - QSize(2 * kBorder, 2 * kBorder);
    if (room.isEmpty()) return {};
    QRect place(QPoint(), page.size().scaled(room, Qt::KeepAspectRatio));
    place.moveCenter(rect().center());
    return place;
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isSliding() || leaving_.isNull()) {
        if (!page_.isNull()) painter.drawImage(placeOf(page_), page_);
        return;
    }
    // Both pages move together by one widget height.
    const int shift = static_cast<int>(slide_.currentValue().toDouble() * height());
    // Forward moves both pages up, backward moves them down. For example, at 0.5 on a widget 400
    // high the shift is 200, so the leaving page is 200 up and the new one sits 200 below its
    // resting place.
    const int direction = forward_ ? -1 : 1;
    painter.drawImage(placeOf(leaving_).translated(0, direction * shift), leaving_);
    painter.drawImage(placeOf(page_).translated(0, direction * (shift - height())), page_);
}
