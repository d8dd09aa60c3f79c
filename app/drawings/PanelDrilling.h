// Finds where the wardrobe's boards meet and where each joint, shelf, rod, drawer runner and door
// rail needs holes, by the rules of DrillingRules. The boards' boxes come from the engine's parts;
// two boards are joined where the end of one lies on the face of the other.
#pragma once

#include "cutlist/CutList.h"
#include "drawings/DrilledPanel.h"
#include "drawings/DrillingRules.h"

#include <QStringList>
#include <QVector>

class PanelDrilling final {
public:
    // Every board of the parts (doors and drawer boxes aside) with its holes, in the parts' order;
    // numbers from the cut list of the same parts.
    static PanelDrilling fromParts(const QVector<CutListPart>& parts, const DrillingRules& rules = {},
                                   const EdgeBanding& banding = {});

    const QVector<DrilledPanel>& panels() const { return panels_; }
    // Short joints and holes left out, in words.
    const QStringList& warnings() const { return warnings_; }
    const DrillingRules& rules() const { return rules_; }

private:
    void addPanels(const QVector<CutListPart>& parts, const CutList& list);
    void drillJoints();
    void drillJoint(int face, int edge);
    void placeConfirmat(int face, int edge, int a, int b, int c, double plane, double s);
    void placeMinifix(int face, int edge, int a, int b, int c, double plane, double s, double towardsMiddle);
    void drillShelfPins(const QVector<CutListPart>& parts);
    void drillRods(const QVector<CutListPart>& parts);
    void drillRunners(const QVector<CutListPart>& parts);
    void drillRails(const QVector<CutListPart>& parts);
    // Positions along a joint from lo to hi by the end offset and the largest spacing.
    QVector<double> spread(double lo, double hi, double endOffset, double maxSpacing, const QString& what);
    // A hole in a face of panel i at the world point p; false when the rules refuse it.
    bool faceHole(int i, const double p[3], bool plusFace, double diameter, double depth, const QString& purpose);
    // A hole in the edge of panel i at its end along world axis `axis` (max or min), at the world point p.
    bool edgeHole(int i, int axis, bool atMax, const double p[3], double diameter, double depth, const QString& purpose);
    bool add(int i, const DrillHole& hole);
    int panelOfPart(int partIndex) const;

    QVector<DrilledPanel> panels_;
    QStringList warnings_;
    DrillingRules rules_;
};
