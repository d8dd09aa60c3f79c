// Answers the next modal dialog of a type as soon as it is the active modal widget, the way a
// user would, while the code under test waits in the dialog's exec().
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class ModalAnswer final {
public:
    // answer runs once, with the dialog, from the dialog's own event loop.
    template <class Dialog>
    static std::shared_ptr<ModalAnswer> next(std::function<void(Dialog*)> answer) {
        auto watcher = std::shared_ptr<ModalAnswer>(new ModalAnswer);
        std::weak_ptr<ModalAnswer> weak = watcher;
        QObject::connect(&watcher->timer_, &QTimer::timeout, [weak, answer] {
            const auto self = weak.lock();
            if (!self) return;
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            self->timer_.stop();
            ++self->answered_;
            answer(dialog);
        });
        watcher->timer_.start(kPollMs);
        return watcher;
    }

    // How many dialogs it answered (0 or 1).
    int answered() const { return answered_; }

private:
    static constexpr int kPollMs = 20;
    ModalAnswer() = default;
    QTimer timer_;
    int answered_ = 0;
};
