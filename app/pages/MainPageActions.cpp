// The carcass page.
//
// Sections: controls; engine to controls; sizes; side sections; materials.
#include "pages/MainPageActions.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/MaterialGalleryDialog.h"
#include "pages/MaterialSwatch.h"
#include "core/EngineColor.h"
#include "widgets/ScaleTrackBar.h"
#include "widgets/Shell.h"
#include "widgets/UnitDecimalSpinBox.h"
#include "widgets/UnitEdits.h"
#include "widgets/UnitSpinBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr double kSizeEditLimit = 1e6;  // the size edits do not clamp; the sizes are checked on "Установить размеры"

// Creates a size edit with a lookup name and the range 0 to kSizeEditLimit. Its value is written
// later by engineToComponents.
UnitDecimalSpinBox* sizeEdit(const QString& name, QWidget* parent) {
    auto* edit = new UnitDecimalSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(0, kSizeEditLimit);
    return edit;
}

// Bold, centred section heading on the palette's Mid colour. setAutoFillBackground is needed for a
// QLabel to paint its background role at all.
QLabel* titleStrip(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    label->setMinimumHeight(22);
    return label;
}

// The limits of the side-section width edits in the unit: 200 ... 1000 mm, 20 ... 100 cm, 7 ... 40 inches.
std::pair<double, double> sideWidthLimits(int units) {
    // Any unit code other than centimetres or inches gets the millimetre limits.
    switch (units) {
    case UnitEdits::Centimetres: return {20, 100};
    case UnitEdits::Inches: return {7, 40};
    default: return {200, 1000};
    }
}

// Converts a texture scale to a slider position, measured in ten-thousandths: scale 1.25 gives
// 12500, and 0.00004 rounds to 0.
int scalePosition(double scale) { return static_cast<int>(std::lround(scale * 10000.0)); }
}  // namespace

// The panel is the QObject parent, so these actions are deleted with it. The controls are created
// before bindEngine fills the Side and Finish records, and the catalogue starts as the standard
// one.
MainPageActions::MainPageActions(DesignSession& session, QWidget& panel)
    : QObject(&panel), session_(session), catalogue_(MaterialCatalogue::standard()) {
    createControls(&panel);
    bindEngine();
    // Every recorded state, undo and redo included wherever it came from, is shown.
    for (auto signal : {&DesignSession::designChanged, &DesignSession::unitsChanged}) {
        connect(&session_, signal, this, &MainPageActions::engineToComponents);
    }
}

// The unit code is read from the session on every call, so each conversion follows a units change
// at once.
int MainPageActions::units() const { return session_.units(); }

// ---- Controls ------------------------------------------------------------------------------------

void MainPageActions::createControls(QWidget* panel) {
    // Stacks a heading, the size group, the side-section group, a second heading and the two
    // material groups. A final stretch keeps them at the top.
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(titleStrip(QCoreApplication::translate("MainPageActions", "Корпус"), panel));

    auto* sizes = new QGroupBox(QCoreApplication::translate("MainPageActions", "Размеры шкафа"), panel);
    sizes->setObjectName(QStringLiteral("GroupBoxMainSize"));
    auto* sizesLayout = new QFormLayout(sizes);
    editWidth_ = sizeEdit(QStringLiteral("EditMainSizeW"), sizes);
    editHeight_ = sizeEdit(QStringLiteral("EditMainSizeH"), sizes);
    editDepth_ = sizeEdit(QStringLiteral("EditMainSizeZ"), sizes);
    // Width, height, depth order. The same index addresses shownSizes_, typedSize and the sizes
    // array in engineToComponents.
    sizeEdits_ = {editWidth_, editHeight_, editDepth_};
    sizesLayout->addRow(QCoreApplication::translate("MainPageActions", "Длина:"), editWidth_);
    sizesLayout->addRow(QCoreApplication::translate("MainPageActions", "Высота:"), editHeight_);
    sizesLayout->addRow(QCoreApplication::translate("MainPageActions", "Глубина:"), editDepth_);
    auto* setSizes = new QPushButton(QCoreApplication::translate("MainPageActions", "Установить размеры"), sizes);
    setSizes->setObjectName(QStringLiteral("ButtonSetMainSize"));
    sizesLayout->addRow(setSizes);
    layout->addWidget(sizes);
    connect(setSizes, &QPushButton::clicked, this, &MainPageActions::setNewSizes);
    // Enter in a size edit sets the sizes as the button does.
    for (UnitDecimalSpinBox* edit : sizeEdits_) edit->installEventFilter(this);

    auto* sides = new QGroupBox(QCoreApplication::translate("MainPageActions", "Полки боковые"), panel);
    sides->setObjectName(QStringLiteral("GroupBoxSides"));
    auto* sidesLayout = new QGridLayout(sides);
    // Builds one side's checkbox, count edit and width edit over three grid rows starting at row.
    // The checkbox spans both columns, then come the two labels, then the two edits. The left side
    // uses rows 0 to 2 and the right side rows 3 to 5.
    const auto sideControls = [&](Side& side, const QString& caption, const QString& prefix, const QString& checkName,
                                  int row) {
        side.check = new QCheckBox(caption, sides);
        side.check->setObjectName(checkName);
        side.count = new UnitSpinBox(sides);
        side.count->setObjectName(prefix + QStringLiteral("1"));
        side.count->setSuffix(QCoreApplication::translate("MainPageActions", " шт"));
        side.count->setMaxDigits(5);
        side.count->setRange(0, kSideShelvesMax);
        side.width = new UnitDecimalSpinBox(sides);
        side.width->setObjectName(prefix + QStringLiteral("2"));
        // This starting range is replaced by the unit's limits in sideToComponents.
        side.width->setRange(kSideWidthMin, kSideWidthMax);
        // Each edit under a label of its own: what the number counts is not obvious from the number.
        auto* countLabel = new QLabel(QCoreApplication::translate("MainPageActions", "Полок:"), sides);
        countLabel->setObjectName(prefix + QStringLiteral("1Label"));
        countLabel->setBuddy(side.count);
        auto* widthLabel = new QLabel(QCoreApplication::translate("MainPageActions", "Ширина:"), sides);
        widthLabel->setObjectName(prefix + QStringLiteral("2Label"));
        widthLabel->setBuddy(side.width);
        // chopped(1) drops the label's trailing colon, so the accessible name reads as the
        // caption, a colon and the label word.
        side.count->setAccessibleName(caption + QStringLiteral(": ") + countLabel->text().chopped(1));
        side.width->setAccessibleName(caption + QStringLiteral(": ") + widthLabel->text().chopped(1));
        sidesLayout->addWidget(side.check, row, 0, 1, 2);
        sidesLayout->addWidget(countLabel, row + 1, 0);
        sidesLayout->addWidget(widthLabel, row + 1, 1);
        sidesLayout->addWidget(side.count, row + 2, 0);
        sidesLayout->addWidget(side.width, row + 2, 1);
    };
    sideControls(left_, QCoreApplication::translate("MainPageActions", "Полки слева"), QStringLiteral("EditLeftSide"), QStringLiteral("CheckBoxLeftSide"), 0);
    sideControls(right_, QCoreApplication::translate("MainPageActions", "Полки справа"), QStringLiteral("EditRightSide"),
                 QStringLiteral("CheckBoxRightSide"), 3);
    layout->addWidget(sides);
    // Each control passes itself as sender, so changeSideParams can tell a toggle or count change
    // from a width change. Finishing an edit, or leaving the checkbox through the event filter,
    // rereads the engine, so any value the engine did not take is replaced by what it holds.
    for (Side* side : {&left_, &right_}) {
        // The lambda captures a pointer to the Side, so the function pointers set later by
        // bindEngine are read at call time.
        const auto changed = [this, side](QObject* sender) { changeSideParams(*side, sender); };
        connect(side->check, &QCheckBox::clicked, this, [changed, side] { changed(side->check); });
        connect(side->count, &QSpinBox::valueChanged, this, [changed, side] { changed(side->count); });
        connect(side->width, &QDoubleSpinBox::valueChanged, this, [changed, side] { changed(side->width); });
        connect(side->count, &QAbstractSpinBox::editingFinished, this, &MainPageActions::engineToComponents);
        connect(side->width, &QAbstractSpinBox::editingFinished, this, &MainPageActions::engineToComponents);
        side->check->installEventFilter(this);
    }

    layout->addWidget(titleStrip(QCoreApplication::translate("MainPageActions", "Дизайн"), panel));
    // Builds one material group: the swatch spans rows 0 and 1 on the left, the "…" button sits at
    // the top of column 1, and the scale label and slider fill row 2. Column 1 takes the spare
    // width, and the suffix keeps the body and back object names distinct.
    const auto finishControls = [&](Finish& finish, const QString& caption, const QString& suffix) {
        auto* group = new QGroupBox(caption, panel);
        group->setObjectName(QStringLiteral("GroupBoxTexture") + suffix);
        auto* grid = new QGridLayout(group);
        finish.swatch = new MaterialSwatch(group);
        finish.swatch->setObjectName(QStringLiteral("TextureViewer") + suffix);
        finish.swatch->setToolTip(QCoreApplication::translate("MainPageActions", "Выбрать заливку"));
        finish.swatch->setAccessibleName(caption);
        finish.button = new QPushButton(QStringLiteral("…"), group);
        finish.button->setObjectName(QStringLiteral("ButtonTexture") + suffix);
        finish.button->setToolTip(QCoreApplication::translate("MainPageActions", "Выбрать заливку"));
        finish.button->setAccessibleName(QCoreApplication::translate("MainPageActions", "Выбрать заливку"));
        finish.scale = new ScaleTrackBar(group);
        finish.scale->setObjectName(QStringLiteral("TrackBarTexture") + suffix);
        finish.scale->setAccessibleName(QCoreApplication::translate("MainPageActions", "Масштаб"));
        grid->addWidget(finish.swatch, 0, 0, 2, 1);
        grid->addWidget(finish.button, 0, 1, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(new QLabel(QCoreApplication::translate("MainPageActions", "Масштаб:"), group), 2, 0);
        grid->addWidget(finish.scale, 2, 1);
        grid->setColumnStretch(1, 1);
        layout->addWidget(group);
    };
    finishControls(body_, QCoreApplication::translate("MainPageActions", "Материал корпуса"), QStringLiteral("Wardrobe"));
    finishControls(back_, QCoreApplication::translate("MainPageActions", "Материал задней стенки"), QStringLiteral("WardrobeBg"));
    // Clicking the swatch or the button opens the material dialog. Moving the slider rescales the
    // texture already applied.
    connect(body_.swatch, &MaterialSwatch::clicked, this, &MainPageActions::selectWardrobeTexture);
    connect(body_.button, &QPushButton::clicked, this, &MainPageActions::selectWardrobeTexture);
    connect(body_.scale, &QSlider::valueChanged, this, &MainPageActions::changeWardrobeTextureScale);
    connect(back_.swatch, &MaterialSwatch::clicked, this, &MainPageActions::selectWardrobeBgTexture);
    connect(back_.button, &QPushButton::clicked, this, &MainPageActions::selectWardrobeBgTexture);
    connect(back_.scale, &QSlider::valueChanged, this, &MainPageActions::changeWardrobeBgTextureScale);
    layout->addStretch(1);
}

// Fills the Side and Finish records with engine exports and handle slots, so one shared code path
// serves both sides and both finishes. widthValue is the key later passed to
// project_get_value_double.
void MainPageActions::bindEngine() {
    const EngineBinding::Exports& api = session_.engine().api();
    EngineHandles& handles = session_.handles();
    left_.kind = TESS_KIND_SIDE_SHELF_LEFT;
    left_.widthValue = u"wardrobe::leftside_width";
    left_.exists = api.wardrobe_is_leftside_ext_exist;
    left_.create = api.wardrobe_create_leftside_ext;
    left_.update = api.wardrobe_update_leftside_ext;
    left_.remove = api.wardrobe_remove_leftside_ext;
    right_.kind = TESS_KIND_SIDE_SHELF_RIGHT;
    right_.widthValue = u"wardrobe::rightside_width";
    right_.exists = api.wardrobe_is_rightside_ext_exist;
    right_.create = api.wardrobe_create_rightside_ext;
    right_.update = api.wardrobe_update_rightside_ext;
    right_.remove = api.wardrobe_remove_rightside_ext;
    // Points into the session's handles, so the handle that engineToComponents stores there is the
    // one changeTextureScale rescales.
    body_.texture = &handles.bodyTexture;
    body_.setTexture = api.wardrobe_set_texture;
    body_.setColor = api.wardrobe_set_color;
    back_.texture = &handles.backTexture;
    back_.setTexture = api.wardrobe_set_texture_bg;
    back_.setColor = api.wardrobe_set_color_bg;
}

// ---- Engine to controls --------------------------------------------------------------------------

bool MainPageActions::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a side checkbox rereads the engine into the controls. Return or Enter in a size edit
    // applies the sizes and is consumed by returning true, so the spin box never sees it. All
    // other events go to the base filter.
    if (event->type() == QEvent::FocusOut && (watched == left_.check || watched == right_.check)) engineToComponents();
    if (event->type() == QEvent::KeyPress &&
        std::find(sizeEdits_.begin(), sizeEdits_.end(), watched) != sizeEdits_.end()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setNewSizes();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainPageActions::engineToComponents() {
    // Does nothing until the controls exist and bindEngine has run, since the code below uses
    // both.
    if (!editWidth_ || !left_.exists) return;
    // The flag stays set until return. setNewSizes, changeSideParams, selectTexture and
    // changeTextureScale all check it, so the signals fired by the writes below are not sent back
    // into the engine.
    QScopedValueRollback updating(updatingComponents_, true);
    const EngineBinding& engine = session_.engine();
    const tess_project project = session_.project();

    tess_texture bodyTexture = 0, backTexture = 0;
    std::uint32_t bodyColour = 0, backColour = 0;
    // One call returns both finishes, each as a texture handle plus a packed colour.
    engine->wardrobe_get_params(project, &bodyTexture, &bodyColour, &backTexture, &backColour);
    // The wardrobe always has its own bindings; one without a picture is a plain colour.
    if (!engine->texture_is_valid(bodyTexture)) bodyTexture = 0;
    if (!engine->texture_is_valid(backTexture)) backTexture = 0;
    *body_.texture = bodyTexture;
    *back_.texture = backTexture;

    // Only the first three values are written to the edits; the thickness is not shown.
    double width = 0, height = 0, depth = 0, thickness = 0;
    engine->wardrobe_get_size(project, &width, &height, &depth, &thickness);
    const std::array<double, 3> sizes{width, height, depth};
    for (size_t i = 0; i < sizeEdits_.size(); ++i) {
        UnitDecimalSpinBox& edit = *sizeEdits_[i];
        if (edit.hasFocus()) continue;  // the edit keeps what is being typed, and what it stood for
        UnitEdits::writeUnitEdit(edit, units(), sizes[i]);
        // Stores the exact millimetres together with the text shown for them. Suppose 1234.56 mm
        // is shown in centimetres with one decimal as 123.5: as long as the text stays the same,
        // typedSize returns 1234.56, not 1235.
        shownSizes_[i] = {sizes[i], edit.text()};
    }

    sideToComponents(left_, left_.exists(project) != 0);
    sideToComponents(right_, right_.exists(project) != 0);

    finishToComponents(body_, bodyTexture, bodyColour);
    finishToComponents(back_, backTexture, backColour);
}

// The checkbox shows whether the section exists. A missing section's edits are disabled and lose
// their arrows. They show kDefaultSideShelves and kDefaultSideWidth, which changeSideParams picks
// up when the box is ticked.
void MainPageActions::sideToComponents(Side& side, bool exists) {
    const EngineBinding& engine = session_.engine();
    const tess_project project = session_.project();
    side.check->setChecked(exists);
    for (QAbstractSpinBox* edit : {static_cast<QAbstractSpinBox*>(side.count), static_cast<QAbstractSpinBox*>(side.width)}) {
        edit->setEnabled(exists);
        edit->setButtonSymbols(exists ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    }
    const auto [minimum, maximum] = sideWidthLimits(units());
    // The unit's width range is skipped while the user types in the edit, so a value being typed
    // is not clamped.
    if (!side.width->hasFocus()) side.width->setRange(minimum, maximum);
    if (exists) {
        double width = kDefaultSideWidth;
        // kDefaultSideWidth is shown if the engine leaves the output untouched.
        engine->project_get_value_double(project, EngineBinding::utf16(QString::fromUtf16(side.widthValue)), &width);
        UnitEdits::writeUnitEdit(*side.width, units(), width);
        UnitEdits::writeCountEdit(*side.count, engine->wardrobe_get_entities_count(project, side.kind));
    } else {
        UnitEdits::writeCountEdit(*side.count, kDefaultSideShelves);
        UnitEdits::writeUnitEdit(*side.width, units(), kDefaultSideWidth);
    }
    // The count range and its tooltip are set again after every write, always 0 to
    // kSideShelvesMax.
    side.count->setRange(0, kSideShelvesMax);
    side.count->setToolTip(QCoreApplication::translate("MainPageActions", "Диапазон: %1..%2").arg(0).arg(kSideShelvesMax));
}

// The swatch shows the colour and the texture's file path. The slider is enabled only for a
// textured finish. It follows the texture's horizontal scale, except while the user is dragging
// it; the vertical scale is not used.
void MainPageActions::finishToComponents(Finish& finish, tess_texture texture, std::uint32_t colour) {
    const EngineBinding& engine = session_.engine();
    finish.swatch->setMaterial(EngineColor::toColor(colour), engine.texturePath(texture));
    finish.scale->setEnabled(texture != 0);
    if (texture != 0) {
        double scaleX = 0, scaleY = 0;
        engine->texture_get_scale(texture, &scaleX, &scaleY);
        if (!finish.scale->isSliderDown()) finish.scale->setValue(scalePosition(scaleX));
    }
}

// ---- Sizes ---------------------------------------------------------------------------------------

std::optional<double> MainPageActions::typedSize(int index) const {
    // index is 0, 1 or 2 for width, height or depth. It is not range-checked.
    const UnitDecimalSpinBox& edit = *sizeEdits_[static_cast<size_t>(index)];
    const ShownSize& shown = shownSizes_[static_cast<size_t>(index)];
    // An edit the user left as it was shown stands for the engine's exact size, not for its
    // rounded text.
    if (edit.text() == shown.text) return shown.millimetres;
    // Otherwise the text is parsed in the current unit. An empty result makes setNewSizes refuse
    // all three sizes.
    return UnitEdits::readUnitEdit(edit, units());
}

double MainPageActions::inTypedUnit(int index, double millimetres) const {
    // Limits are compared in the unit the user typed, at the precision the edit shows.
    const double scale = std::pow(10.0, sizeEdits_[static_cast<size_t>(index)]->decimals());
    return std::round(millimetres / UnitEdits::factor(units()) * scale) / scale;
}

// Order: read all three sizes, refuse unreadable ones with a message, check the unit's limits,
// skip if nothing changed, then set the depth setting, resize with kWallThickness and reset every
// scene's camera.
void MainPageActions::setNewSizes() {
    if (updatingComponents_) return;
    const std::optional<double> width = typedSize(0);
    const std::optional<double> height = typedSize(1);
    const std::optional<double> depth = typedSize(2);
    if (!width || !height || !depth) {
        Shell::showMessageBox(QCoreApplication::translate("MainPageActions", "Не удается применить новые размеры, проверьте значения."),
                              Shell::MessageKind::Information);
        return;
    }

    // field is untranslated text, translated when checkRange reports. The limits and the value are
    // in the shown unit.
    struct Check {
        const char* field;
        double minimum, maximum, value;
    };
    QString unitWord;
    std::vector<Check> checks;
    // Centimetres and millimetres also check kWallThickness (divided by 10 for centimetres);
    // inches do not. Millimetre values are compared as read, without rounding.
    switch (units()) {
    case UnitEdits::Centimetres:
        unitWord = QCoreApplication::translate("MainPageActions", "cм");  // a Latin "c", as the message has always read
        checks = {{QT_TRANSLATE_NOOP("MainPageActions", "поля \"Длина\""), 30, 600, inTypedUnit(0, *width)},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Высота\""), 150, 300, inTypedUnit(1, *height)},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Глубина\""), 25, 120, inTypedUnit(2, *depth)},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Толщина стенок\""), 1, 3, kWallThickness / 10}};
        break;
    case UnitEdits::Inches:
        unitWord = QCoreApplication::translate("MainPageActions", "дюймов");
        checks = {{QT_TRANSLATE_NOOP("MainPageActions", "поля \"Длина\""), 12, 240, inTypedUnit(0, *width)},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Высота\""), 60, 120, inTypedUnit(1, *height)},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Глубина\""), 10, 50, inTypedUnit(2, *depth)}};
        break;
    default:
        unitWord = QCoreApplication::translate("MainPageActions", "мм");
        checks = {{QT_TRANSLATE_NOOP("MainPageActions", "поля \"Длина\""), 300, 6000, *width},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Высота\""), 1500, 3000, *height},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Глубина\""), 250, 1200, *depth},
                  {QT_TRANSLATE_NOOP("MainPageActions", "поля \"Толщина стенок\""), 10, 30, kWallThickness}};
        break;
    }
    // Stops at the first value checkRange rejects, so the engine is left unchanged.
    for (const Check& check : checks) {
        if (!UnitEdits::checkRange(QCoreApplication::translate("MainPageActions", check.field), unitWord, check.minimum, check.maximum, check.value)) {
            return;
        }
    }

    // Pressing the button with nothing changed changes nothing and records nothing.
    if (*width == shownSizes_[0].millimetres && *height == shownSizes_[1].millimetres &&
        *depth == shownSizes_[2].millimetres) {
        return;
    }
    // At least one size differs here. For untouched edits typedSize returned the stored
    // millimetres, which is why the exact comparison above can be trusted.
    const EngineBinding& engine = session_.engine();
    const EngineHandles& handles = session_.handles();
    engine->settings_set_depth(*depth);
    engine->wardrobe_resize(handles.project, *width, *height, kWallThickness);
    for (tess_scene scene : handles.scenes) engine->scene_camera_reset(scene);
}

// ---- Side sections -------------------------------------------------------------------------------

void MainPageActions::changeLeftSideParams(QObject* sender) { changeSideParams(left_, sender); }
void MainPageActions::changeRightSideParams(QObject* sender) { changeSideParams(right_, sender); }

// Ignored during control updates, and it sets the flag itself because engineToComponents at the
// end rewrites these edits. The width is read in the current unit, falls back to kDefaultSideWidth
// if unreadable, and is clamped. Ticking or a count change recreates the section, unticking
// removes it, and a width change only updates it.
void MainPageActions::changeSideParams(Side& side, QObject* sender) {
    if (updatingComponents_) return;
    QScopedValueRollback updating(updatingComponents_, true);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(sender)) {
        // The suffix, such as the count's, is read through the property and removed, so an edit
        // showing nothing but its suffix counts as empty and nothing is applied.
        if (spin->text().remove(spin->property("suffix").toString()).trimmed().isEmpty()) return;  // still typing
    }
    const tess_project project = session_.project();
    const double width = std::clamp(UnitEdits::readUnitEdit(*side.width, units()).value_or(kDefaultSideWidth),
                                    kSideWidthMin, kSideWidthMax);
    if (sender == side.check || sender == side.count) {
        if (side.check->isChecked()) {
            // A count still being typed is preferred to the spin box's committed value. Either is
            // clamped to 0 to kSideShelvesMax.
            const int count = std::clamp(side.count->typedValue().value_or(side.count->value()), 0, kSideShelvesMax);
            side.create(project, count, width, kWallThickness);
        } else {
            side.remove(project);
        }
    } else {
        side.update(project, width, kWallThickness);
    }
    engineToComponents();
}

// ---- Materials -----------------------------------------------------------------------------------

void MainPageActions::setMaterialCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue) {
    // Kept for the dialog in selectTexture and passed on to both swatches; a swatch that is not
    // yet created is skipped.
    catalogue_ = std::move(catalogue);
    for (Finish* finish : {&body_, &back_}) {
        if (finish->swatch) finish->swatch->setCatalogue(catalogue_);
    }
}

void MainPageActions::selectWardrobeTexture() { selectTexture(body_); }
void MainPageActions::selectWardrobeBgTexture() { selectTexture(back_); }
void MainPageActions::changeWardrobeTextureScale() { changeTextureScale(body_); }
void MainPageActions::changeWardrobeBgTextureScale() { changeTextureScale(back_); }

// Ignored during control updates, and a cancelled dialog changes nothing. The chosen material is
// written to the controls under the flag, so the slider's valueChanged does not rescale the old
// texture. A texture path loads and applies a texture at the slider's scale; an empty path applies
// the colour.
void MainPageActions::selectTexture(Finish& finish) {
    if (updatingComponents_) return;
    const Material current{finish.swatch->color(), finish.swatch->texturePath(), finish.swatch->mirror(),
                           finish.scale->value()};
    const std::optional<Material> chosen = MaterialGalleryDialog::choose(finish.swatch->window(), catalogue_, current);
    if (!chosen) return;
    {
        QScopedValueRollback updating(updatingComponents_, true);
        finish.swatch->setMaterial(chosen->color, chosen->texturePath, chosen->mirror);
        // A scale of -1 leaves the slider where it is.
        if (chosen->scale != -1) finish.scale->setValue(chosen->scale);
    }
    const EngineBinding& engine = session_.engine();
    const tess_project project = session_.project();
    // Slider position back to a scale: 12500 gives 1.25.
    const double scale = finish.scale->value() / 10000.0;
    if (!finish.swatch->texturePath().isEmpty()) {
        const QString path = finish.swatch->texturePath();
        const tess_texture texture =
            engine->project_load_texture(project, EngineBinding::utf16(path), static_cast<int>(path.size()), scale);
        if (texture == 0) {
            Shell::showMessageBox(
                QCoreApplication::translate("MainPageActions", "Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден."),
                Shell::MessageKind::Information);
            engineToComponents();  // the swatch shows the material the engine still has
            return;
        }
        *finish.texture = texture;
        finish.setTexture(project, texture, scale);
    } else {
        finish.setColor(project, EngineColor::fromColor(finish.swatch->color()));
    }
    engineToComponents();
}

void MainPageActions::changeTextureScale(Finish& finish) {
    // Colour-only finishes have handle 0 and have nothing to rescale.
    if (updatingComponents_ || *finish.texture == 0) return;
    // Each slider move reapplies the stored texture at position / 10000, through
    // session_.applyInRun with the value takeRunStart returns.
    session_.applyInRun(finish.scale->takeRunStart(), [&] {
        finish.setTexture(session_.project(), *finish.texture, finish.scale->value() / 10000.0);
    });
}
