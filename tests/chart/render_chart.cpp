// Renders the default chart headless into a PNG, to look at it:
//   QT_QPA_PLATFORM=offscreen render_chart out.png [width height] [enthalpy] [vp] [comfort]
// "enthalpy" draws the enthalpy lines in place of the wet-bulb lines, "vp" the
// vapour-pressure lines in place of the moisture lines, "comfort" the comfort
// shading and subtitle for the main window's start-up comfort conditions.

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/comfort.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/application.h"
#include "platform/canvas.h"

namespace {

// The main window's redraw body without a window: clear, draw the chart.
void RedrawPicture(Draw2DClass& surface, int) {
    surface.Canvas->Brush.Color = clBlack;
    surface.Canvas->Brush.Style = bsSolid;
    surface.Canvas->FillRect(TRect{0, 0, surface.Width, surface.Height});
    Chart.Draw();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [width height] [enthalpy] [vp] [comfort]\n",
                     argv[0]);
        return 2;
    }
    HygrodeskApplication app(argc, argv);
    int width = 1024;
    int height = 768;
    int next = 2;
    if (argc >= 4 && std::atoi(argv[2]) > 0 && std::atoi(argv[3]) > 0) {
        width = std::atoi(argv[2]);
        height = std::atoi(argv[3]);
        next = 4;
    }
    for (int i = next; i < argc; ++i) {
        if (std::strcmp(argv[i], "enthalpy") == 0) Chart.ShowEnthalpy = 1;
        if (std::strcmp(argv[i], "vp") == 0) Chart.ShowVapourPressure = 1;
        if (std::strcmp(argv[i], "comfort") == 0) {
            Chart.ShowComfort = 1;
            ComfortData.Clo = 1.0f;
            ComfortData.Met = 1.5f;
            ComfortData.Mrt = 25.0f;
            ComfortData.Vel = 0.5f;
        }
    }

    QImage image(width, height, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font.Name = "Arial"; // the main window's chart font
    canvas.Font.Size = 8;
    Draw2D.Canvas = &canvas;
    Draw2D.Width = width;
    Draw2D.Height = height;
    Draw2D.RedrawHandler = RedrawPicture;
    Chart.ApplyToView();
    Draw2D.Redraw(1);
    canvas.Flush();
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
