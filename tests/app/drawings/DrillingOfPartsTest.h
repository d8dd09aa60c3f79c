// Drilling of made-up wardrobes, no engine needed: the minimum distances over generated
// wardrobes, a short joint, dowels with minifixes by hand, and their DXF files read back by ezdxf.
#pragma once

#include <QObject>

class DrillingOfPartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void generatedWardrobesKeepTheMinimumDistances();
    void generatedWardrobesReadBackFromDxf();
    void shortJointGetsOneFixingAndAWarning();
    void dowelsAndMinifixesByHand();
};
