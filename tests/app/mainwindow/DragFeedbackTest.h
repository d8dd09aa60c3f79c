#pragma once
#include "app/pages/PageTestSupport.h"

#include <QObject>

// The status line during and after a drag from the element gallery with the real engine and real X
// input: a refused drop says why and adds nothing, Escape gives a drag up without an undo step.
class DragFeedbackTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void statusLineTextsName();
    void refusedDropSaysWhyAndEscapeAddsNothing();

private:
    PageTestSupport::Application app_;
};
