// The carcass page: the wardrobe's outer size, its open side sections and the materials of the
// body and the back wall. Its controls live in the page's property panel.
#pragma once

#include "tessarine.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class DesignSession;
class MaterialCatalogue;
class MaterialSwatch;
class QCheckBox;
class QPushButton;
class QWidget;
class ScaleTrackBar;
class UnitDecimalSpinBox;
class UnitSpinBox;

class MainPageActions final : public QObject {
    Q_OBJECT
public:
    static constexpr double kWallThickness = 16.0;  // mm, always sent to the engine
    static constexpr double kSideWidthMin = 200.0;  // mm
    static constexpr double kSideWidthMax = 1000.0;
    static constexpr int kSideShelvesMax = 10;
    static constexpr int kDefaultSideShelves = 4;
    static constexpr double kDefaultSideWidth = 500.0;  // mm

    // panel: the page's property panel, which the page's controls fill.
    MainPageActions(DesignSession& session, QWidget& panel);

    // Reads the engine's state into the page's controls.
    void engineToComponents();

    // Validates the three sizes for the current unit and resizes the wardrobe; sizes the user left
    // as shown keep the engine's exact value, and nothing changed changes nothing.
    void setNewSizes();
    // Sends the left (right) side-section controls to the engine; sender is the control changed.
    void changeLeftSideParams(QObject* sender);
    void changeRightSideParams(QObject* sender);
    // The material catalogue the gallery and the swatches show (the application's own by default).
    void setMaterialCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue);
    void selectWardrobeTexture();
    void selectWardrobeBgTexture();
    void changeWardrobeTextureScale();
    void changeWardrobeBgTextureScale();

protected:
    // Leaving a side section's check box refreshes the page, as leaving its edits does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One side section's controls and engine calls.
    struct Side {
        QCheckBox* check = nullptr;
        UnitSpinBox* count = nullptr;
        UnitDecimalSpinBox* width = nullptr;
        int kind = 0;
        const char16_t* widthValue = nullptr;
        decltype(&::wardrobe_is_leftside_ext_exist) exists = nullptr;
        decltype(&::wardrobe_create_leftside_ext) create = nullptr;
        decltype(&::wardrobe_update_leftside_ext) update = nullptr;
        decltype(&::wardrobe_remove_leftside_ext) remove = nullptr;
    };
    // One material's controls and engine calls.
    struct Finish {
        MaterialSwatch* swatch = nullptr;
        QPushButton* button = nullptr;
        ScaleTrackBar* scale = nullptr;
        tess_texture* texture = nullptr;  // the page state in the window's handles
        decltype(&::wardrobe_set_texture) setTexture = nullptr;
        decltype(&::wardrobe_set_color) setColor = nullptr;
    };

    void createControls(QWidget* panel);
    void bindEngine();
    void sideToComponents(Side& side, bool exists);
    void finishToComponents(Finish& finish, tess_texture texture, std::uint32_t colour);
    void changeSideParams(Side& side, QObject* sender);
    void selectTexture(Finish& finish);
    void changeTextureScale(Finish& finish);
    int units() const;
    // The size edit's value in millimetres: the engine's own when its text is as it was shown.
    std::optional<double> typedSize(int index) const;
    double inTypedUnit(int index, double millimetres) const;

    // A size as the page last showed it: the engine's millimetres and the edit's text for them.
    struct ShownSize {
        double millimetres = 0;
        QString text;
    };

    DesignSession& session_;
    bool updatingComponents_ = false;
    UnitDecimalSpinBox* editWidth_ = nullptr;
    UnitDecimalSpinBox* editHeight_ = nullptr;
    UnitDecimalSpinBox* editDepth_ = nullptr;
    std::array<UnitDecimalSpinBox*, 3> sizeEdits_{};  // width, height, depth
    std::array<ShownSize, 3> shownSizes_{};
    Side left_;
    Side right_;
    Finish body_;
    Finish back_;
    std::shared_ptr<const MaterialCatalogue> catalogue_;
};
