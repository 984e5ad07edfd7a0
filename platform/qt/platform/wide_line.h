#pragma once

#include <QImage>
#include <QLineF>
#include <QPen>
#include <memory>

#include "platform/raster.h"

class QPainter;

// Lines of pens wider than one pixel drawn through a raster operation that
// reads the picture (XOR, NOT). Qt's raster engine strokes such a line slowly
// and hands its spans to a thread pool, while in its plain copy mode it is
// fast and single-threaded; so Qt strokes the line in copy mode onto a small
// scratch tile, one piece of the line at a time, and the operation is applied
// here to exactly the pixels it covered. The pixels are those Qt would have
// drawn: the stroke is the same, only moved by whole pixels onto the tile.
class WideLineStroker {
  public:
    WideLineStroker();
    ~WideLineStroker();
    WideLineStroker(const WideLineStroker&) = delete;
    WideLineStroker& operator=(const WideLineStroker&) = delete;

    // Strokes line with pen's width, style and caps; the pen's colour is not
    // used, op says what a covered pixel becomes. Returns the bounds of what
    // may have changed. False when the pen is too wide for the tile: the
    // caller then draws the line itself.
    bool Stroke(const raster::Surface& s, const QLineF& line, const QPen& pen,
                const raster::PixelOp& op, TRect& changed);

  private:
    void StrokePiece(const raster::Surface& s, const QLineF& line, const QPen& pen,
                     const raster::PixelOp& op, const TRect& piece, double reach);

    QImage tile_;
    std::unique_ptr<QPainter> painter_;
};

// The part of line (in pixel coordinates) that can reach the rectangle
// widened by margin, or false when none can. Lines whose ends lie within
// reach of any bitmap are given back unchanged, so their pixels are exactly
// those of the line as it was asked for.
bool ClipWideLine(QLineF& line, const TRect& bounds, double margin);
