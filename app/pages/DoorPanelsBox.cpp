/*
 * Shows and edits the panels of the door that is selected in the engine. engineToComponents reads
 * the selected door, the selected panel and the panel list, then sets every control while
 * updating_ is set, so signals raised by that refresh do not write back. Each apply slot reads the
 * panels again, changes heights, infill or halves, and hands the whole list to setPanels, which
 * writes it to the engine and refreshes the controls. The door's height is never stored. It is the
 * sum of the current panel heights, so a new division keeps it.
 */
#include "pages/DoorPanelsBox.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "pages/DoorDivision.h"
#include "widgets/Shell.h"
#include "widgets/UnitEdits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// It is negative, while the presets' item data are the enum's values from 0 up, so findData can
// tell the two apart.
constexpr int kCustomDivision = -1;  // the division list's item data for typed heights

// Decimals shown in the heights field: two for inches, one for centimetres, none otherwise.
int decimalsOf(int units) { return units == UnitEdits::Inches ? 2 : units == UnitEdits::Centimetres ? 1 : 0; }

}  // namespace

// Entry i is the infill list's item i in the constructor, so both lists must keep the same order.
// Boards carry tint 0.
std::vector<DoorPanelsBox::Infill> DoorPanelsBox::infills() {
    return {{TESS_INFILL_BOARD, 0},  {TESS_INFILL_MIRROR, 0}, {TESS_INFILL_MIRROR, 1}, {TESS_INFILL_MIRROR, 2},
            {TESS_INFILL_GLASS, 0},  {TESS_INFILL_GLASS, 1},  {TESS_INFILL_GLASS, 2}};
}

// The combo boxes use activated, which fires only on a user's choice. The check box uses toggled,
// which also fires when engineToComponents sets it, and the updating_ test in applyHalves stops
// that case.
DoorPanelsBox::DoorPanelsBox(DesignSession& session, QWidget* parent)
    : QGroupBox(tr("Панели выделенной двери"), parent), session_(session) {
    setObjectName(QStringLiteral("GroupBoxDoorPanels"));
    auto* grid = new QGridLayout(this);
    target_ = new QLabel(this);
    target_->setObjectName(QStringLiteral("LabelDoorPanelTarget"));
    target_->setWordWrap(true);

    division_ = new QComboBox(this);
    division_->setObjectName(QStringLiteral("ComboBoxDoorDivision"));
    division_->setAccessibleName(tr("Деление двери"));
    division_->view()->setAccessibleName(tr("Деление двери"));
    for (DoorDivision::Preset preset : DoorDivision::presets())
        division_->addItem(DoorDivision::presetName(preset), static_cast<int>(preset));
    division_->addItem(tr("Свои высоты"), kCustomDivision);
    auto* divisionLabel = new QLabel(tr("Деление:"), this);
    divisionLabel->setBuddy(division_);

    heights_ = new QLineEdit(this);
    heights_->setObjectName(QStringLiteral("LineEditDoorPanelHeights"));
    heights_->setAccessibleName(tr("Высоты панелей"));
    heights_->setToolTip(tr("Высоты панелей сверху вниз через «;». «*» вместо одной высоты: эта панель "
                            "займёт остаток двери."));
    auto* heightsLabel = new QLabel(tr("Высоты:"), this);
    heightsLabel->setBuddy(heights_);
    applyHeights_ = new QPushButton(tr("Применить"), this);
    applyHeights_->setObjectName(QStringLiteral("ButtonApplyDoorPanelHeights"));
    applyHeights_->setAccessibleName(tr("Применить высоты панелей"));

    infill_ = new QComboBox(this);
    infill_->setObjectName(QStringLiteral("ComboBoxDoorPanelInfill"));
    infill_->setAccessibleName(tr("Заполнение панели"));
    infill_->view()->setAccessibleName(tr("Заполнение панели"));
    infill_->addItems({tr("Плита (материал двери)"), tr("Зеркало серебристое"), tr("Зеркало бронзовое"),
                       tr("Зеркало графитовое"), tr("Стекло прозрачное"), tr("Стекло матовое"),
                       tr("Стекло окрашенное")});
    auto* infillLabel = new QLabel(tr("Заполнение:"), this);
    infillLabel->setBuddy(infill_);
    halves_ = new QCheckBox(tr("Две половины по ширине"), this);
    halves_->setObjectName(QStringLiteral("CheckBoxDoorPanelHalves"));

    grid->addWidget(target_, 0, 0, 1, 3);
    grid->addWidget(divisionLabel, 1, 0);
    grid->addWidget(division_, 1, 1, 1, 2);
    grid->addWidget(heightsLabel, 2, 0);
    grid->addWidget(heights_, 2, 1, 1, 2);
    grid->addWidget(applyHeights_, 3, 2);
    grid->addWidget(infillLabel, 4, 0);
    grid->addWidget(infill_, 4, 1, 1, 2);
    grid->addWidget(halves_, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(division_, &QComboBox::activated, this, &DoorPanelsBox::applyPreset);
    connect(heights_, &QLineEdit::returnPressed, this, &DoorPanelsBox::applyTypedHeights);
    connect(applyHeights_, &QPushButton::clicked, this, &DoorPanelsBox::applyTypedHeights);
    connect(infill_, &QComboBox::activated, this, &DoorPanelsBox::applyInfill);
    connect(halves_, &QCheckBox::toggled, this, &DoorPanelsBox::applyHalves);
    engineToComponents();
}

// The engine fills a buffer of kMaxPanels entries and returns a count. A negative count gives an
// empty list and a larger one is cut to six. With no door selected the list is empty.
std::vector<tess_door_panel> DoorPanelsBox::panels() const {
    std::vector<tess_door_panel> result(DoorDivision::kMaxPanels);
    if (door_ < 0) return {};
    const int count = session_.engine()->wardrobe_get_door_panels(session_.project(), door_, result.data(),
                                                                  static_cast<int>(result.size()));
    result.resize(static_cast<size_t>(std::clamp(count, 0, DoorDivision::kMaxPanels)));
    return result;
}

// Zero when no door is selected.
double DoorPanelsBox::doorHeight() const {
    double height = 0;
    for (const tess_door_panel& panel : panels()) height += panel.height;
    return height;
}

// QScopedValueRollback restores updating_ on every return, the early one included.
void DoorPanelsBox::engineToComponents() {
    QScopedValueRollback updating(updating_, true);
    const EngineBinding& engine = session_.engine();
    door_ = engine->wardrobe_get_selected_door(session_.project());
    // A panel index is read only while a door is selected.
    panel_ = door_ < 0 ? -1 : engine->wardrobe_get_selected_door_panel(session_.project());
    const std::vector<tess_door_panel> current = panels();
    const bool enabled = !current.empty();
    for (QWidget* control : std::initializer_list<QWidget*>{division_, heights_, applyHeights_, infill_, halves_})
        control->setEnabled(enabled);
    if (!enabled) {
        target_->setText(tr("Выделите дверь в сцене, затем её панель."));
        heights_->clear();
        return;
    }
    const int count = static_cast<int>(current.size());
    // A panel index outside the list, such as -1, means the whole door is the target.
    target_->setText(panel_ >= 0 && panel_ < count ? tr("Дверь %1, панель %2 из %3").arg(door_ + 1).arg(panel_ + 1).arg(count)
                                                   : tr("Дверь %1, все панели (%2)").arg(door_ + 1).arg(count));
    std::vector<double> heights;
    for (const tess_door_panel& panel : current) heights.push_back(panel.height);
    const std::optional<DoorDivision::Preset> preset = DoorDivision::presetOf(heights, doorHeight());
    // A list that matches no preset selects the "own heights" item.
    division_->setCurrentIndex(division_->findData(preset ? static_cast<int>(*preset) : kCustomDivision));
    // While the field has focus it is left alone, so a refresh caused by a selection or design
    // change does not overwrite what the user is typing.
    if (!heights_->hasFocus()) {
        const int units = session_.units();
        heights_->setText(DoorDivision::format(heights, UnitEdits::factor(units), decimalsOf(units)));
    }
    // Infill and halves show the selected panel, or the first panel while the whole door is
    // selected.
    const tess_door_panel& shown = current[static_cast<size_t>(panel_ >= 0 && panel_ < count ? panel_ : 0)];
    const std::vector<Infill> list = infills();
    // A board matches whatever tint it stores. A combination not in the list falls back to the
    // first entry.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Infill& i) { return i.kind == shown.infill && (i.kind == TESS_INFILL_BOARD || i.tint == shown.tint); });
    infill_->setCurrentIndex(found == list.end() ? 0 : static_cast<int>(found - list.begin()));
    halves_->setChecked(shown.halves != 0);
}

// E.g. with three panels, panel_ 1 gives {1}, while panel_ -1 or 5 gives {0, 1, 2}.
std::vector<int> DoorPanelsBox::targetPanels(int count) const {
    if (panel_ >= 0 && panel_ < count) return {panel_};
    std::vector<int> all(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) all[static_cast<size_t>(i)] = i;
    return all;
}

// The controls are refreshed even when the engine refuses the list, so they go back to what the
// engine holds.
bool DoorPanelsBox::setPanels(const std::vector<tess_door_panel>& panels) {
    const bool applied = session_.engine()->wardrobe_set_door_panels(session_.project(), door_, panels.data(),
                                                                     static_cast<int>(panels.size())) != 0;
    engineToComponents();
    return applied;
}

// The new list has one panel per height. With two panels and four heights, panels 2 and 3 copy
// panel 1. With fewer heights the last panels are dropped.
bool DoorPanelsBox::setHeights(const std::vector<double>& heights) {
    std::vector<tess_door_panel> current = panels();
    if (current.empty()) return false;
    std::vector<tess_door_panel> changed;
    for (size_t i = 0; i < heights.size(); ++i) {
        tess_door_panel panel = current[std::min(i, current.size() - 1)];
        panel.height = heights[i];
        changed.push_back(panel);
    }
    return setPanels(changed);
}

// The "own heights" item changes nothing and only moves the focus to the heights field.
void DoorPanelsBox::applyPreset() {
    if (updating_ || door_ < 0) return;
    const int data = division_->currentData().toInt();
    if (data == kCustomDivision) {
        heights_->setFocus();
        return;
    }
    setHeights(DoorDivision::heights(static_cast<DoorDivision::Preset>(data), doorHeight()));
}

// The focus leaves the field before the engine changes, so the refresh inside setPanels rewrites
// the field in the unit's format.
bool DoorPanelsBox::applyTypedHeights() {
    if (updating_ || door_ < 0) return false;
    QString error;
    const std::optional<std::vector<double>> heights =
        DoorDivision::parse(heights_->text(), doorHeight(), UnitEdits::factor(session_.units()), &error);
    if (!heights) {
        Shell::showMessageBox(error, Shell::MessageKind::Error);
        return false;
    }
    heights_->clearFocus();
    return setHeights(*heights);
}

void DoorPanelsBox::applyInfill() {
    if (updating_ || door_ < 0) return;
    std::vector<tess_door_panel> current = panels();
    // currentIndex is -1 when no item is chosen, and max maps that to the first entry.
    const Infill chosen = infills()[static_cast<size_t>(std::max(0, infill_->currentIndex()))];
    for (int index : targetPanels(static_cast<int>(current.size()))) {
        current[static_cast<size_t>(index)].infill = chosen.kind;
        current[static_cast<size_t>(index)].tint = chosen.tint;
    }
    setPanels(current);
}

void DoorPanelsBox::applyHalves() {
    if (updating_ || door_ < 0) return;
    std::vector<tess_door_panel> current = panels();
    // Only the target panels change; the others are written back as they were.
    for (int index : targetPanels(static_cast<int>(current.size())))
        current[static_cast<size_t>(index)].halves = halves_->isChecked() ? 1 : 0;
    setPanels(current);
}
