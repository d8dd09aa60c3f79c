// Where built pages go when they are printed or saved: one page after another, then finish() or
// abandon(). A sink that failed refuses every later page.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class PageSink {
public:
    virtual ~PageSink() = default;
    // page: 300 dpi, top row first.
    virtual bool addPage(const QImage& page) = 0;
    // Completes the output; false when any part of it could not be written.
    virtual bool finish() = 0;
    // Drops the output: nothing of it is left in place.
    virtual void abandon() = 0;
    // Why the last call failed.
    QString errorString() const { return error_; }

    static constexpr int kDpi = 300;

protected:
    // Abandons the output and says why, for finish() with nothing to finish.
    bool refuseToFinish() {
        abandon();
        if (error_.isEmpty()) error_ = QObject::tr("Нет страниц");
        return false;
    }

    QString error_;
};
