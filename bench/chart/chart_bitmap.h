#pragma once

#include <QImage>

#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"

// A screen-sized bitmap that Draw2D draws on, in the main window's chart
// font, with the chart's view fitted to it, and the main window's redraw
// body without a window: clear to black, then the whole chart.
class ChartBitmap {
  public:
    ChartBitmap(int width, int height)
        : image_(width, height, QImage::Format_RGB32), canvas_(&image_) {
        canvas_.Font.Name = "Arial";
        canvas_.Font.Size = 8;
        Draw2D.Canvas = &canvas_;
        Draw2D.Width = width;
        Draw2D.Height = height;
        Chart.ApplyToView();
    }
    ~ChartBitmap() { Draw2D.Canvas = nullptr; }
    ChartBitmap(const ChartBitmap&) = delete;
    ChartBitmap& operator=(const ChartBitmap&) = delete;

    void Redraw() {
        canvas_.Brush.Color = clBlack;
        canvas_.Brush.Style = bsSolid;
        canvas_.FillRect(TRect{0, 0, image_.width(), image_.height()});
        Chart.Draw();
        canvas_.Flush();
    }
    // Puts what was drawn since the last picture on the bitmap.
    void Flush() { canvas_.Flush(); }

  private:
    QImage image_;
    TCanvas canvas_;
};
