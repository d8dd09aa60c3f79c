// Adding one of the user's own pictures to the user's group of a catalogue category: choose the
// picture, then its default scale; it is stored as a PNG with a ".params" file beside it.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>

class MaterialCatalogue;
class PicturePreview;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QSlider;
class QStackedWidget;

class TextureImportWizard final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxStoredSize = 1024;
    static constexpr int kDefaultScale = 8;

    explicit TextureImportWizard(std::shared_ptr<const MaterialCatalogue> catalogue, QWidget* parent = nullptr);
    ~TextureImportWizard() override;

    // Category 1 … 4 whose user group receives the picture.
    void setDefaultCategory(int index);
    int category() const;

    // The name filter of the picture dialog: every format this platform reads, all first.
    static QStringList pictureFilters();

    const QImage& picture() const;
    // The picture file written by the last successful save; empty before.
    const QString& savedPicture() const { return savedPicture_; }

private:
    void createControls();
    QWidget* createPicturePage();
    QWidget* createScalePage();
    void selectPicture();
    void next();
    void back();
    void updateButtons();
    void placeSelectButton();
    void redrawWall();
    bool save();

    std::shared_ptr<const MaterialCatalogue> catalogue_;
    QStackedWidget* pages_ = nullptr;
    PicturePreview* preview_ = nullptr;
    QPushButton* selectPicture_ = nullptr;
    PicturePreview* wall_ = nullptr;
    QSlider* scale_ = nullptr;
    QCheckBox* flip_ = nullptr;
    QButtonGroup* categories_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QTimer wallTimer_;
    QString savedPicture_;
};
