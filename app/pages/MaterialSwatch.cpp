// The material swatch.
#include "MaterialSwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Catalogue textures are named below the program's folder, user textures by their full path.
QString resolvedPath(const QString& path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
}  // namespace

MaterialSwatch::MaterialSwatch(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(48, 48);
}

void MaterialSwatch::setMaterial(const QColor& color, const QString& texturePath, bool mirror) {
    color_ = color;
    mirror_ = mirror;
    if (texturePath != texturePath_) {
        texturePath_ = texturePath;
        picture_ = QImage();
        if (!texturePath_.isEmpty()) {
            QImageReader reader(resolvedPath(texturePath_));
            reader.setAutoTransform(true);
            const QSize size = reader.size();
            if (size.isValid()) reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
            picture_ = reader.read();
        }
    }
    update();
}

void MaterialSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(area, color_);
    if (!picture_.isNull()) painter.drawImage(area, picture_);
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(area);
}

void MaterialSwatch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void MaterialSwatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
