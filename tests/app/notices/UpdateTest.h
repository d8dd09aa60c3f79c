/*
 * Declares the update-check tests. init starts a LoopbackHttpServer before each slot and cleanup
 * destroys it, so no slot sees another's files, redirects, counts or silent mode. The constructor
 * and destructor are defined where LoopbackHttpServer is complete.
 */
#pragma once
#include <QObject>

#include <memory>

class LoopbackHttpServer;

class UpdateTest final : public QObject {
    Q_OBJECT
public:
    UpdateTest();
    ~UpdateTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void manualCheckOutcomes_data();
    void manualCheckOutcomes();
    void addressesOffTheBaseAreNeverFetched_data();
    void addressesOffTheBaseAreNeverFetched();
    void silentServerFailsTheManualCheckWithoutFreezing();
    void cancelEndsTheDownloadAndStoresNothing();
    void automaticCheckShowsOnlyANewerVersion_data();
    void automaticCheckShowsOnlyANewerVersion();
    void mainWindowChecksAtFirstActivationAndFromItsHelpMenu();

private:
    std::unique_ptr<LoopbackHttpServer> server_;
};
