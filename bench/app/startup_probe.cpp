// The program's start-up as main() runs it, timed to the first paint of the
// chart image, and its resident memory with the chart image at a given size.
// Run by bench/startup_memory.sh, which starts it afresh for every sample:
//
//   startup_probe startup W H  prints first_paint_ms (from the launch time the
//                           script passes in HYGRODESK_LAUNCH_NS, CLOCK_REALTIME)
//                           and fill_us, one QImage::fill of the chart bitmap;
//                           W x H is the window size the script stored
//   startup_probe memory W H  sizes the window so the chart image is W x H,
//                           draws and shows it, and prints rss_kb and the
//                           window's outer size for that image
// Either refuses, with the reason on stderr and exit status 3, when its
// window does not have the size asked for wholly on the screen: a stored
// window too large for the screen makes the program start at its default
// size instead, and a window system paints only what is on the screen.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "bench/app/image_size.h"
#include "bench/support/fill_reference.h"
#include "draw/draw2d.h"
#include "platform/application.h"

namespace {

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

// Notes the first paint of a widget; the event loop's next pass (after the
// window's buffer went to the screen) ends the wait.
// (Quitting the application would close the window, so the wait has a
// loop of its own.)
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* w) { w->installEventFilter(this); }
    long long PaintedNs = 0;
    QEventLoop Wait;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && PaintedNs == 0) {
            QTimer::singleShot(0, this, [this] {
                PaintedNs = NowNs();
                Wait.quit();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "startup";
    HygrodeskApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hygrodesk"));
    auto form = std::make_unique<TMainForm>();
    FirstPaint painted(form->GraphCanvas->Widget());
    form->show();
    painted.Wait.exec();

    if (std::strcmp(mode, "memory") == 0 && argc > 3) {
        const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
        if (const std::string refused = SizeImage(*form, w, h); !refused.empty()) {
            std::fprintf(stderr, "startup_probe: refused: %s\n", refused.c_str());
            return 3;
        }
        Draw2D.Redraw(1);
        QEventLoop settle;
        QTimer::singleShot(500, &settle, &QEventLoop::quit);
        settle.exec();
        std::printf("image=%dx%d window=%dx%d rss_kb=%ld\n", form->GraphCanvas->ClientWidth(),
                    form->GraphCanvas->ClientHeight(), form->width(), form->height(), ResidentKb());
        return 0;
    }

    if (argc > 3) {
        const QSize stored(std::atoi(argv[2]), std::atoi(argv[3]));
        const QRect window = form->frameGeometry();
        const QScreen* screen = form->screen();
        if (window.size() != stored || !screen || !screen->geometry().contains(window)) {
            std::fprintf(stderr,
                         "startup_probe: refused: the window started at %d x %d, not the stored "
                         "%d x %d, or not wholly on the screen\n",
                         window.width(), window.height(), stored.width(), stored.height());
            return 3;
        }
    }
    const char* launch = std::getenv("HYGRODESK_LAUNCH_NS");
    const double ms = launch ? (painted.PaintedNs - std::atoll(launch)) / 1e6 : -1.0;
    std::printf("first_paint_ms=%.1f fill_us=%.1f image=%dx%d\n", ms,
                FillSeconds(form->GraphCanvas->ClientWidth(), form->GraphCanvas->ClientHeight()) *
                    1e6,
                form->GraphCanvas->ClientWidth(), form->GraphCanvas->ClientHeight());
    return 0;
}
