// The swatch of a material: a plain colour, or the picture of a texture file tiled from the
// top-left corner. A click asks for another material.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <memory>

class MaterialCatalogue;

class MaterialSwatch final : public QWidget {
    Q_OBJECT
public:
    explicit MaterialSwatch(QWidget* parent = nullptr);
    ~MaterialSwatch() override;

    // The catalogue whose path table maps stored texture paths that begin with "..".
    void setCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue);

    QColor color() const { return color_; }
    // The texture file shown (after mapping); empty for a plain colour.
    const QString& texturePath() const { return texturePath_; }
    // Whether the texture is mirrored in the catalogue; carried for the material gallery.
    bool mirror() const { return mirror_; }
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);

    void setMaterial(const QColor& color, const QString& texturePath, bool mirror = false);

    // The picture tiled over the swatch: at most 5 times the swatch's size, 24 bits; null without one.
    const QImage& preview() const { return preview_; }

    QSize sizeHint() const override { return {64, 64}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildPreview();

    std::shared_ptr<const MaterialCatalogue> catalogue_;
    QColor color_ = Qt::white;
    QColor borderColor_ = Qt::gray;
    QString texturePath_;
    bool mirror_ = false;
    QImage preview_;
};
