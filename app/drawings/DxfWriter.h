// A DXF R12 text file in millimetres: the layers named up front, then lines, closed outlines,
// circles and single-line text, in code page Windows-1251 (Russian text).
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

class DxfWriter final {
public:
    // A layer with its colour number (1 red ... 7 white/black).
    void addLayer(const QString& name, int colour);
    void line(const QString& layer, QPointF from, QPointF to);
    void closedOutline(const QString& layer, const QVector<QPointF>& points);
    void circle(const QString& layer, QPointF centre, double radius);
    void text(const QString& layer, QPointF at, double height, const QString& text);
    // The whole file.
    QByteArray finish() const;

private:
    void pair(int code, const QString& value);
    void number(int code, double value);
    void point(QPointF p, int offset = 0);
    void grow(QPointF p);

    QByteArray entities_;
    QStringList layers_;
    QVector<int> colours_;
    QPointF min_{0, 0};
    QPointF max_{0, 0};
    bool empty_ = true;
};
