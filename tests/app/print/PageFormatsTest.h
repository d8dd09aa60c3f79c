#pragma once
#include <QObject>

// Paper formats: their file, its location, the shipped formats and the formats editor.
class PageFormatsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsFormats_data();
    void readsFormats();
    void savesPortraitSizesWithPoint();
    void userFileTakesPrecedence();
    void shippedFormats();
    void editorSavesPortraitSizesAndKeepsOtherGroups();
    void editorAddsAndDeletes();
    void editorRefusesDeletingTheLastFormat();
    void editorAsksBeforeDroppingChanges();
};
