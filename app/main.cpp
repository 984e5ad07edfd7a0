// The program's entry: the application object, the main window, the loop.

#include <QIcon>
#include <exception>
#include <memory>

#include "app/about_box.h"
#include "app/graph_form.h"
#include "app/main_form.h"
#include "app/nodes_form.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    HygrodeskApplication app(argc, argv);
    // Only the name, not a display name: the platform would append a
    // display name to every window title that does not already end in it.
    QApplication::setApplicationName(QStringLiteral("Hygrodesk"));
    try {
        auto form = std::make_unique<TMainForm>();
        new TGraphForm(form.get());
        new TNodesForm(form.get());
        new TAboutBox(form.get());
        QApplication::setWindowIcon(form->windowIcon());
        form->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        // Only a failure while the windows are created gets here: the loop
        // reports an exception of an event handler itself and goes on.
        HygrodeskApplication::ShowException(e.what());
    } catch (...) {
        HygrodeskApplication::ShowException("Unknown error.");
    }
    return 0;
}
