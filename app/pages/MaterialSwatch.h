// The swatch of a material: a plain colour, or the picture of a texture file over it. A click asks
// for another material.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class MaterialSwatch final : public QWidget {
    Q_OBJECT
public:
    explicit MaterialSwatch(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // The texture file shown; empty for a plain colour.
    const QString& texturePath() const { return texturePath_; }
    // mirror: whether the texture is mirrored in the catalogue; kept for the material gallery.
    bool mirror() const { return mirror_; }

    void setMaterial(const QColor& color, const QString& texturePath, bool mirror = false);

    QSize sizeHint() const override { return {64, 64}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor color_ = Qt::white;
    QString texturePath_;
    bool mirror_ = false;
    QImage picture_;
};
