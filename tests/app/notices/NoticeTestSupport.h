// Shared pieces of the online notices' tests: a clock the test moves, settings pointed at the
// loopback server, UTF-16 files as the web services publish them, and a catcher for the web
// pages the dialogs open.
#pragma once

#include "app/notices/LoopbackHttpServer.h"
#include "app/notices/NewsText.h"
#include "app/support/StoredSettings.h"
#include "core/NoticeSettings.h"
#include "notices/OnlineSettings.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace NoticeTestSupport {

// A clock that stands still until the test moves it.
class TestClock final {
public:
    TestClock() : now_(std::make_shared<QDateTime>(QDate(2026, 3, 2), QTime(10, 0))) {}
    NoticeClock clock() const {
        return [now = now_] { return *now; };
    }
    void advanceDays(int days) { *now_ = now_->addDays(days); }
    QDateTime now() const { return *now_; }

private:
    std::shared_ptr<QDateTime> now_;
};

// No stored values; the web services at base; a one-second time-out.
inline void resetSettings(const QString& base) {
    StoredSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("Online/Base"), base);
    settings.setValue(QStringLiteral("Online/TimeoutSeconds"), 1);
    settings.sync();
}

// A fresh loopback server, the settings pointed at it.
inline std::unique_ptr<LoopbackHttpServer> startServer() {
    auto server = std::make_unique<LoopbackHttpServer>();
    resetSettings(server->base());
    return server;
}

inline void setValue(const QString& key, const QVariant& value) {
    StoredSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

inline bool contains(const QString& key) { return StoredSettings().contains(key); }

// text as UTF-16 little-endian after a byte-order mark.
inline QByteArray utf16File(const QString& text) {
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

// Receives the web pages QDesktopServices would open, for as long as it lives.
class OpenedPages final : public QObject {
    Q_OBJECT
public:
    OpenedPages() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~OpenedPages() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> pages;

public slots:
    void open(const QUrl& url) { pages << url; }
};

}  // namespace NoticeTestSupport
