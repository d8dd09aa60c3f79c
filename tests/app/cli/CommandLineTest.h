/*
 * Declares CommandLineTest's Qt Test slots; each slot ending in _data fills a table of rows, and
 * the slot of the same name without it then runs once for each row.
 */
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
    void writesTheSheetLayout();
    void writesTheDoorsSheet();
    void exportsGltf();
    void helpAndVersion();
    void speaksEnglishButWritesTheSameFiles();
    void failedWritesUnderAFileSizeLimit_data();
    void failedWritesUnderAFileSizeLimit();
    void privateServerEndsWithTheProgram_data();
    void privateServerEndsWithTheProgram();
    void namesThatAreNotUtf8();
};
