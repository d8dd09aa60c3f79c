/*
 * Qt Test class for the news check: init gives each test a fresh loopback server, held in server_,
 * and cleanup destroys it.
 */
#pragma once
#include <QObject>

#include <memory>

class LoopbackHttpServer;

class NewsTest final : public QObject {
    Q_OBJECT
public:
    NewsTest();
    ~NewsTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void newsFromTheServerIsShownOnceAsPlainText();
    void servedNewsThatShowsNothing_data();
    void servedNewsThatShowsNothing();
    void pictureThatCannotBeDecodedIsLeftOut_data();
    void pictureThatCannotBeDecodedIsLeftOut();
    void uncheckingWatchStopsLaterDownloads();
    void screenshotsOfTheDialogs();

private:
    /* Held through a forward-declared type, so this header does not need the server's own header. */
    std::unique_ptr<LoopbackHttpServer> server_;
};
