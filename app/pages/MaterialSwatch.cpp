// The material swatch.
#include "pages/MaterialSwatch.h"

#include "catalogue/ImageUtilities.h"
#include "catalogue/MaterialCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Pictures larger than this many swatch sizes are shrunk before tiling.
static constexpr int kPreviewSizes = 5;

// The catalogue starts as the standard one until setCatalogue replaces it. Strong focus lets the
// swatch take the keyboard focus, so keyPressEvent can turn Space or Enter into a click.
MaterialSwatch::MaterialSwatch(QWidget* parent) : QWidget(parent), catalogue_(MaterialCatalogue::standard()) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(48, 48);
}

MaterialSwatch::~MaterialSwatch() = default;

void MaterialSwatch::setCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue) {
    // A null catalogue is ignored and the previous one is kept, so catalogue_ is never null when
    // setMaterial and rebuildPreview use it.
    if (catalogue) catalogue_ = std::move(catalogue);
}

void MaterialSwatch::setBorderColor(const QColor& color) {
    borderColor_ = color;
    update();
}

void MaterialSwatch::setMaterial(const QColor& color, const QString& texturePath, bool mirror) {
    color_ = color;
    mirror_ = mirror;
    // The path is mapped before the comparison, so a stored path and its mapped form count as the
    // same texture. A change of colour or mirror alone does not reload the picture.
    const QString mapped = catalogue_->remapRelative(texturePath);
    if (mapped != texturePath_ || preview_.isNull()) {
        texturePath_ = mapped;
        rebuildPreview();
    }
    update();
}

void MaterialSwatch::rebuildPreview() {
    preview_ = QImage();
    if (texturePath_.isEmpty()) return;
    // Catalogue textures may be named below the application's folder, user textures by full path.
    const QString file = QDir::isAbsolutePath(texturePath_) ? texturePath_
                                                            : QDir(catalogue_->applicationFolder()).filePath(texturePath_);
    if (!QFileInfo(file).isFile()) return;
    QImage picture;
    // A non-empty result from the loader returns early and leaves the preview null, so the swatch
    // paints the plain colour instead.
    if (!ImageUtilities::loadPictureToBitmap32(&picture, file).isEmpty()) return;
    // The size cap follows the widget's size: a 64×64 swatch allows pictures up to 320×320. The
    // std::max(1, …) keeps the cap positive before the widget has a size.
    const int maxWidth = kPreviewSizes * std::max(1, width()), maxHeight = kPreviewSizes * std::max(1, height());
    if (picture.width() > maxWidth || picture.height() > maxHeight) {
        ImageUtilities::resizeBitmap32(picture, maxWidth, maxHeight, true);
    }
    preview_ = picture.convertToFormat(QImage::Format_RGB888);
}

void MaterialSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    // A disabled swatch ignores its material and shows only a button-coloured fill with a light
    // outline.
    if (!isEnabled()) {
        painter.fillRect(area, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Light));
    } else {
        if (!preview_.isNull()) {
            painter.drawTiledPixmap(area, QPixmap::fromImage(preview_));
        } else {
            painter.fillRect(area, color_);
        }
        painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : borderColor_);
    }
    // The rectangle is shrunk by one pixel so that the outline's right and bottom edges fall
    // inside the widget.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void MaterialSwatch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The preview's size cap depends on the widget's size, so every resize reloads the picture.
    rebuildPreview();
}

void MaterialSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // A click counts only if the left button is released inside the swatch, so dragging off the
    // swatch before releasing cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void MaterialSwatch::keyPressEvent(QKeyEvent* event) {
    // Space, Return and Enter act like a click. Any other key goes on to QWidget.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
