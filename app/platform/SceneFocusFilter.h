// Keeps the keyboard focus consistent between Qt's widgets and the scene windows, which take the X
// focus themselves when clicked. When a scene takes it, Qt's focus widget is cleared, so the keys
// the scene passes back reach the window's shortcuts and no edit; when a widget takes Qt's focus
// again, the X focus comes back to the top-level window, so typing never reaches a scene.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QWidget;

class SceneFocusFilter final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit SceneFocusFilter(QWidget* window);
    ~SceneFocusFilter() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void clearFocusWidget();

    QPointer<QWidget> window_;
    unsigned long windowId_;
    bool sceneHasFocus_ = false;
};
