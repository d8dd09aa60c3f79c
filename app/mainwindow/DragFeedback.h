// What the status line says while an element is dragged in a scene and after it is dropped: why
// it cannot go where the pointer is (the picture that follows the pointer turns red as well), and
// that a refused drop added or moved nothing. While a drag started in one of the application's
// lists runs, Escape gives it up wherever the keyboard is.
#pragma once

#include <QObject>
#include <QString>

class DesignSession;
class QStatusBar;

class DragFeedback final : public QObject {
    Q_OBJECT
public:
    // How long a drop's result stays in the status line.
    static constexpr int kResultShownMs = 8000;

    DragFeedback(DesignSession& session, QStatusBar& statusLine, QObject* parent);
    ~DragFeedback() override;

    // The status line's text for a refusal and an outcome of the engine (TESS_REFUSAL_ and
    // TESS_DRAG_ codes); empty when there is nothing to say.
    static QString text(int refusal, int outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onNotification(int code);
    void setListDragRunning(bool running);

    DesignSession& session_;
    QStatusBar& statusLine_;
    bool listDragRunning_ = false;
};
