// The example designs shipped in the run directory's "Examples" folder (written by the build's
// generator tools/make_examples): their files and the captions the "Открыть пример" menu shows.
#pragma once

#include <QString>
#include <QVector>

namespace ExampleDesigns {

struct Example {
    QString fileName;  // inside the folder
    QString caption;   // translated
};

// The folder beside the engine library (the application's data folder).
QString folder(const QString& engineLibraryPath);
// The examples in menu order.
QVector<Example> all();

}  // namespace ExampleDesigns
