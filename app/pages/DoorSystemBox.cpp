/*
 * Lists the door systems loaded from the systems file together with the project's current system,
 * and applies a chosen system or profile colour to the engine. engineToComponents rebuilds the
 * list from systems_ and the engine's system. It keeps listed_ in the same order as the list's
 * items, so applySystem can turn an item index into a system. Each apply slot writes to the engine
 * and then rebuilds the list.
 */
#include "pages/DoorSystemBox.h"

#include "core/DesignSession.h"
#include "core/DoorSystemConversion.h"
#include "core/DoorSystemsFile.h"
#include "core/EngineBinding.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QScopedValueRollback>

#include <QCoreApplication>

#include <algorithm>

namespace {

// Files keep the shipped systems' names as they are; the list shows them in the interface's language.
QString shownSystemName(const std::string& name) {
    // QT_TRANSLATE_NOOP only marks these texts for translation. The stored name is compared with
    // the source text and translated at run time, and any other name is shown as stored.
    static const char* const shipped[] = {QT_TRANSLATE_NOOP("DoorSystemBox", "Стандарт 40"),
                                          QT_TRANSLATE_NOOP("DoorSystemBox", "Широкий 50")};
    const QString text = QString::fromStdString(name);
    for (const char* source : shipped)
        if (text == QString::fromUtf8(source)) return QCoreApplication::translate("DoorSystemBox", source);
    return text;
}

}  // namespace

DoorSystemBox::DoorSystemBox(DesignSession& session, QWidget* parent)
    : QGroupBox(tr("Система дверей"), parent), session_(session) {
    setObjectName(QStringLiteral("GroupBoxDoorSystem"));
    auto* form = new QFormLayout(this);
    system_ = new QComboBox(this);
    system_->setObjectName(QStringLiteral("ComboBoxDoorSystem"));
    system_->setAccessibleName(tr("Система дверей"));
    system_->view()->setAccessibleName(tr("Система дверей"));
    system_->setToolTip(tr("Перекрытие дверей, размеры профилей и вычеты для раскроя. Свои системы "
                           "добавляются в файл DoorSystems.txt."));
    colour_ = new QComboBox(this);
    colour_->setObjectName(QStringLiteral("ComboBoxProfileColour"));
    colour_->setAccessibleName(tr("Цвет профиля"));
    colour_->view()->setAccessibleName(tr("Цвет профиля"));
    colour_->addItems(profileColourNames());
    form->addRow(tr("Система:"), system_);
    form->addRow(tr("Цвет профиля:"), colour_);
    connect(system_, &QComboBox::activated, this, &DoorSystemBox::applySystem);
    connect(colour_, &QComboBox::activated, this, &DoorSystemBox::applyProfileColour);
    // This loads the systems and shows the engine's state at once.
    reloadSystems();
}

QStringList DoorSystemBox::profileColourNames() {
    // The item order is the colour index that is written to and read from the engine.
    return {tr("Серебро"), tr("Шампань"), tr("Бронза"), tr("Чёрный"), tr("Белый")};
}

void DoorSystemBox::reloadSystems() {
    std::vector<DoorSystem> systems;
    // The result of load is not checked; systems_ takes whatever the vector holds afterwards.
    DoorSystemsFile::load(DoorSystemsFile::defaultPath(), systems);
    systems_ = systems;
    engineToComponents();
}

void DoorSystemBox::engineToComponents() {
    QScopedValueRollback updating(updating_, true);
    const EngineBinding& engine = session_.engine();
    tess_door_system current{};
    engine->wardrobe_get_door_system(session_.project(), &current);
    const DoorSystem shown = DoorSystemConversion::fromEngine(current);
    std::vector<DoorSystem> listed;
    for (const DoorSystem& system : systems_)
        if (system.name != shown.name || system == shown) listed.push_back(system);
    auto found = std::find(listed.begin(), listed.end(), shown);
    if (found == listed.end()) {
        // A project made with a system this computer does not know keeps it, listed as the project's.
        listed.push_back(shown);
        found = listed.end() - 1;
    }
    system_->clear();
    for (const DoorSystem& system : listed) {
        const QString name = shownSystemName(system.name);
        const bool known = std::find(systems_.begin(), systems_.end(), system) != systems_.end();
        // A system that exists only in the project gets the "(from the project)" suffix.
        system_->addItem(known ? name : tr("%1 (из проекта)").arg(name));
    }
    listed_ = listed;
    system_->setCurrentIndex(static_cast<int>(found - listed.begin()));
    // An engine colour outside the list shows as the nearest item; for example, 7 shows as the
    // last one.
    colour_->setCurrentIndex(std::clamp(engine->wardrobe_get_profile_colour(session_.project()), 0, colour_->count() - 1));
}

void DoorSystemBox::applySystem() {
    if (updating_) return;
    const int index = system_->currentIndex();
    // When no item is chosen, or the index falls outside listed_, nothing happens.
    if (index < 0 || index >= static_cast<int>(listed_.size())) return;
    const tess_door_system system = DoorSystemConversion::toEngine(listed_[static_cast<size_t>(index)]);
    session_.engine()->wardrobe_set_door_system(session_.project(), &system);
    engineToComponents();
}

void DoorSystemBox::applyProfileColour() {
    if (updating_) return;
    session_.engine()->wardrobe_set_profile_colour(session_.project(), colour_->currentIndex());
    engineToComponents();
}
