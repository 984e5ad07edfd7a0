// Renders the default chart headless into a PNG, to look at it:
//   QT_QPA_PLATFORM=offscreen render_chart out.png [width height] [options]
// Options, in any order:
//   enthalpy      enthalpy lines in place of the wet-bulb lines
//   vp            vapour-pressure lines in place of the moisture lines
//   overlay N     teaching overlay N (1 to 13) over the chart
//   pressure P    barometric pressure P kPa
//   cursor X Y    the cursor at dry bulb X, moisture content Y
//   node X Y      a node at dry bulb X, moisture content Y (repeatable)
//   page          the colours of the vector copy: white page, black text
//   comfort       the comfort shading and subtitle for the main window's
//                 start-up comfort conditions
// The line choices are made as a user makes them, through the overlays:
// asking twice for overlay 7 (or 5) leaves its family shown.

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

TColor gBackground = clBlack;

// The main window's redraw body without a window: clear, draw the chart.
void RedrawPicture(Draw2DClass& surface, int) {
    surface.Canvas->Brush.Color = gBackground;
    surface.Canvas->Brush.Style = bsSolid;
    surface.Canvas->FillRect(TRect{0, 0, surface.Width, surface.Height});
    Chart.Draw();
}

void ShowFamily(int overlay) {
    Chart.SetHighlight(overlay);
    Chart.SetHighlight(overlay);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s out.png [width height] [enthalpy] [vp] [overlay N] "
                     "[pressure P] [cursor X Y] [node X Y] [page] [comfort]\n",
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

    QImage image(width, height, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Font.Name = "Arial"; // the main window's chart font
    canvas.Font.Size = 8;
    Draw2D.Canvas = &canvas;
    Draw2D.Width = width;
    Draw2D.Height = height;
    Draw2D.RedrawHandler = RedrawPicture;

    int overlay = 0;
    for (int i = next; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "enthalpy") == 0) {
            ShowFamily(7);
        } else if (std::strcmp(argv[i], "vp") == 0) {
            ShowFamily(5);
        } else if (std::strcmp(argv[i], "page") == 0) {
            Draw2D.OutputToMetafile = 1;
            gBackground = clWhite;
        } else if (std::strcmp(argv[i], "comfort") == 0) {
            Chart.ShowComfort = 1;
            ComfortData.Clo = 1.0f;
            ComfortData.Met = 1.5f;
            ComfortData.Mrt = 25.0f;
            ComfortData.Vel = 0.5f;
        } else if (std::strcmp(argv[i], "overlay") == 0 && more) {
            overlay = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "pressure") == 0 && more) {
            Chart.SetPressure(static_cast<float>(std::atof(argv[++i])));
        } else if (std::strcmp(argv[i], "cursor") == 0 && i + 2 < argc) {
            Chart.CursorPoint.x = static_cast<float>(std::atof(argv[++i]));
            Chart.CursorPoint.y = static_cast<float>(std::atof(argv[++i]));
        } else if (std::strcmp(argv[i], "node") == 0 && i + 2 < argc) {
            const float x = static_cast<float>(std::atof(argv[++i]));
            Chart.Nodes.AddAt(FloatPoint(x, static_cast<float>(std::atof(argv[++i]))));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    Chart.ApplyToView();
    if (overlay != 0) Chart.SetHighlight(overlay);
    Draw2D.Redraw(1);
    canvas.Flush();
    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
