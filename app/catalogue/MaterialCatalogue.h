// Where the material catalogue lives: the shipped catalogue beside the application, the user's own
// materials in the application-data folder, and the table that maps texture paths stored in older
// projects onto the shipped files ("Data/SyncTextures.dat", read once).
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class MaterialCatalogue final {
public:
    static constexpr int kCategories = 4;
    // The name the user's group has among the group folders.
    static inline const QString kUserGroup = QStringLiteral("*UserAppData*");

    // applicationFolder: the shipped data's folder; userDataFolder: the application-data folder.
    MaterialCatalogue(const QString& applicationFolder, const QString& userDataFolder);

    // The application's own folders, made once: the executable's folder and the XDG data home's
    // "Quelt Software/Morvane/".
    static std::shared_ptr<const MaterialCatalogue> standard();

    // Folders with a trailing '/'.
    const QString& applicationFolder() const { return applicationFolder_; }
    const QString& userDataFolder() const { return userDataFolder_; }
    // "Textures/Category0n/" (category 1 … 4).
    static QString categoryPath(int category);
    QString categoryRoot(int category) const { return applicationFolder_ + categoryPath(category); }
    // The user's group of a category: the application-data folder + "Textures/Category0n/User/".
    QString userGroup(int category) const { return userDataFolder_ + categoryPath(category) + QStringLiteral("User/"); }

    // The sub-folders of a category's root in natural order.
    QStringList groups(int category) const;
    // "1. Дерево" -> "Дерево": the part up to and including the first ". " dropped.
    static QString displayName(const QString& group);

    // A path the table names (compared without case, either separator) -> the shipped file;
    // else path itself.
    QString remap(const QString& path) const;
    // The swatch's mapping: only paths beginning with "..".
    QString remapRelative(const QString& path) const;

private:
    QString applicationFolder_;
    QString userDataFolder_;
    std::vector<std::pair<QString, QString>> syncTextures_;  // lower-cased stored path -> relative path
};
