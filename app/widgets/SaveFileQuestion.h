// Asks for the name of a file to save in Qt's own file dialog: the dialog carries an object name
// and is shown to the caller before it runs, so that a test can find it and answer it.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace SaveFileQuestion {
// The file chosen, empty when the user cancels. filter is a name filter ("Файлы CSV (*.csv)"),
// suffix the one added to a name typed without it, name the file name proposed. opened, when set,
// gets the dialog just before it runs.
QString ask(QWidget* parent, const QString& objectName, const QString& filter, const QString& suffix,
            const QString& name, const std::function<void(QWidget*)>& opened = {});
}  // namespace SaveFileQuestion
