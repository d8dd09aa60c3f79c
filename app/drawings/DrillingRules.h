// The drilling rules in one table: the fixings of each joint, their diameters and depths and how
// they are spaced (32 mm system). Millimetres. The README's "Drilling" section explains each row.
#pragma once

#include <QString>

struct DrillingRules final {
    enum class Fastener { Confirmat, DowelMinifix };

    // --- settings ---
    Fastener fastener = Fastener::Confirmat;
    bool shelvesFixed = false;  // shelves of the compartments on confirmats instead of shelf pins
    int pinsAround = 2;         // shelf-pin holes above and below each shelf's own pair

    // --- joints of the carcass, partitions, fixed shelves and section boards ---
    double jointEndOffset = 50;    // first and last fixing from each end of the joint
    double jointMaxSpacing = 250;  // at most this far apart between them
    // Confirmat 7 x 50: a clearance hole through the face board, a pilot hole into the edge.
    double confirmatFaceDiameter = 7;
    double confirmatEdgeDiameter = 5;
    double confirmatLength = 50;  // the edge hole: the screw's length less the face board, plus 2
    // Dowel 8 x 30 beside each minifix (B 24): face hole, edge hole, cam housing, bolt hole.
    double dowelDiameter = 8;
    double dowelFaceDepth = 12;
    double dowelEdgeDepth = 20;
    double dowelFromMinifix = 32;
    double minifixCamDiameter = 15;
    double minifixCamDepth = 13;
    double minifixCamFromEdge = 24;
    double minifixBoltDiameter = 8;
    double minifixBoltDepth = 34;   // the edge hole to the cam
    double minifixScrewDiameter = 5;  // the bolt's screw in the face board
    double minifixScrewDepth = 11;

    // --- shelf pins for movable shelves ---
    double pinDiameter = 5;
    double pinDepth = 12;
    double pinFromEdge = 37;    // rows this far from the shelf's front and rear edges
    double pinPitch = 32;
    double pinBelowShelf = 6;   // the pin's centre under the shelf's lower face

    // --- screws of fittings ---
    double screwDiameter = 3;
    double screwDepth = 10;
    double rodHolderSpread = 32;  // two screws per holder, across the rod, this far apart
    double runnerAboveDrawer = 37;  // the runner's screw line over the drawer's lower edge
    double runnerFirst = 37;        // first runner screw behind the drawer's front
    double runnerPitch = 128;       // then every 4 x 32 mm along the runner
    double runnerStep = 50;         // runners come in lengths of 250, 300, ... 650
    double runnerMin = 250;
    double runnerMax = 650;
    double railEndOffset = 50;
    double railMaxSpacing = 300;

    // --- minimum distances ---
    double minEdge = 8;      // a hole's centre from the panel's edge; at least its radius + 4
    double minCentres = 16;  // two holes' centres; at least the radii + 6 (the wall between them)
    double minJoint = 100;   // a joint shorter than this gets one fixing in its middle and a warning
    double thinBoard = 8;    // boards thinner than this (back panels) are nailed, not drilled

    double minEdgeFor(double diameter) const { return qMax(minEdge, diameter / 2 + 4); }
    double minCentresFor(double d1, double d2) const { return qMax(minCentres, (d1 + d2) / 2 + 6); }
};
