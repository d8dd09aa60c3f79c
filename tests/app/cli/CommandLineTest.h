#pragma once
#include <QObject>

class CommandLineTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsAreChecked_data();
    void argumentsAreChecked();
    void rendersAProjectWithoutADisplay();
    void exportsColladaAndReportsFailures();
    void writesTheCutList();
    void exportsGltf();
    void helpAndVersion();
};
