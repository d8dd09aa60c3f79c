// The material gallery: a plain colour from the palette or the colour dialog, or a texture picture
// from the catalogue's groups and the user's own materials, for the body, the back wall or a door.
#pragma once

#include "catalogue/Material.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class MaterialCatalogue;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class ThumbnailBrowser;

class MaterialGalleryDialog final : public QDialog {
    Q_OBJECT
public:
    // Mode 2: colours and textures (the only mode the editor pages use).
    static constexpr int kColoursAndTextures = 2;

    explicit MaterialGalleryDialog(std::shared_ptr<const MaterialCatalogue> catalogue, QWidget* parent = nullptr);
    ~MaterialGalleryDialog() override;

    // Shows the gallery modally preset with current; the chosen material, nullopt when cancelled.
    static std::optional<Material> choose(QWidget* parent, std::shared_ptr<const MaterialCatalogue> catalogue,
                                          const Material& current);

    void setMode(int mode);
    // Presets the gallery: presses the palette button of color, opens the group of textureFile (the
    // user's group when it lies in the application-data folder) and selects its thumbnail.
    // defaultFolder: "Category01" … "Category04".
    void selectTextureAndColor(const QColor& color, const QString& textureFile, bool mirror, int scale,
                               const QString& defaultFolder);

    QColor lastSelectColor() const { return lastColor_; }
    const QString& lastSelectTexture() const { return lastTexture_; }
    bool lastSelectMirror() const { return lastMirror_; }
    int lastSelectScale() const { return lastScale_; }
    int lastSelectCategory() const { return lastCategory_; }
    // Group folders of the root in use, then "*UserAppData*" when the user's group exists.
    const QStringList& subFolders() const { return subFolders_; }
    const QString& activeDirectory() const { return activeDirectory_; }

    // Fills the list for the pressed category and shows the entry shown before (at most the last).
    void applyFolder();
    // Shows list entry index: 0 the palette, i >= 1 the thumbnails of group i - 1.
    void selectCategory(int index);

private:
    void createControls();
    QWidget* createPalettePage();
    void rebuildList();
    int pressedCategory() const;
    void pressCategory(const QString& folderName);
    void paletteClicked(int n);
    void selectOtherColour();
    void apply();
    void importTextures();
    void updateApplyButton();
    void redrawSelectColourGlyph();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::shared_ptr<const MaterialCatalogue> catalogue_;
    int mode_ = kColoursAndTextures;
    QString activeDirectory_;
    QStringList subFolders_;
    int lastCategory_ = -1;
    QColor lastColor_ = Qt::white;
    QString lastTexture_;
    bool lastMirror_ = false;
    int lastScale_ = -1;

    QListWidget* list_ = nullptr;
    QLabel* title_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* pageColors_ = nullptr;
    QWidget* pageTextures_ = nullptr;
    ThumbnailBrowser* browser_ = nullptr;
    QButtonGroup* palette_ = nullptr;
    QAbstractButton* emptyColour_ = nullptr;
    QPushButton* selectColour_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* apply_ = nullptr;
};
