/*
 * Tests that message boxes and file dialogs can be answered from a script, that an exception
 * thrown in an event handler ends up in a message box, and that window bounds and text convert
 * both ways. A recorder or script takes over the global service while it is in scope, so callers
 * of ShowMessageBox or FileDialogs reach it unaware. It hands out its queued answers in order and
 * keeps what it was asked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "platform/application.h"
#include "platform/services.h"
#include "platform/testing.h"
#include "platform/widgets.h"

TEST(Services, RecorderAnswersInOrderAndRestoresThePreviousService) {
    MessageService* real = &Messages();
    {
        MessageRecorder rec;
        rec.Answers = {IDCANCEL};
        EXPECT_EQ(ShowMessageBox("Delete all nodes?", "Hygrodesk: Memory Clear", MB_OKCANCEL),
                  IDCANCEL);
        // The single queued answer is used up by now, and the box still returns IDOK.
        EXPECT_EQ(ShowMessageBox("ERROR: x", "Hygrodesk", MB_OK | MB_ICONEXCLAMATION), IDOK);
        ASSERT_EQ(rec.Calls.size(), 2u);
        EXPECT_EQ(rec.Calls[0].Caption, "Hygrodesk: Memory Clear");
        EXPECT_EQ(rec.Calls[1].Flags, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(&Messages(), real);
}

TEST(Services, FileDialogScriptCancelsWhenOutOfAnswers) {
    FileDialogScript script;
    script.Answers.push_back({"/tmp/a.hdk", 2});
    FileDialogRequest req;
    FileDialogResult res;
    EXPECT_TRUE(FileDialogs().Run(req, res));
    EXPECT_EQ(res.Path, "/tmp/a.hdk");
    EXPECT_EQ(res.FilterIndex, 2);
    EXPECT_FALSE(FileDialogs().Run(req, res));
    EXPECT_EQ(script.Requests.size(), 2u);
}

TEST(Services, ExceptionInAnEventHandlerIsShownAndTheLoopGoesOn) {
    MessageRecorder rec;
    QTimer::singleShot(0, [] { throw std::runtime_error("Something broke"); });
    bool after = false;
    // Fires after the throwing timer; if the exception ended the loop, after would stay false.
    QTimer::singleShot(10, [&] {
        after = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_TRUE(after);
    ASSERT_EQ(rec.Calls.size(), 1u);
    EXPECT_EQ(rec.Calls[0].Text, "Something broke");
    // The mask 0xF0 keeps the icon bits and drops the button bits below them.
    EXPECT_EQ(rec.Calls[0].Flags & 0xF0, MB_ICONERROR);
}

TEST(Widgets, BoundsTextAndWindowState) {
    QWidget w;
    SetControlBounds(&w, {30, 40, 300, 200});
    const TBounds b = ControlBounds(&w);
    EXPECT_EQ(b.Left, 30);
    EXPECT_EQ(b.Top, 40);
    EXPECT_EQ(b.Width, 300);
    EXPECT_EQ(b.Height, 200);
    EXPECT_TRUE(IsWindowStateNormal(&w));
    w.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(IsWindowStateNormal(&w));
    // Windows-1252 and Latin-1 part at 0x80: the euro sign.
    SetControlText(&w, "Hygrodesk \xB0"
                       "C \x80");
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Hygrodesk \u00B0C \u20AC"));
    w.setWindowTitle(QString::fromUtf8("25 \u00B0C \u20AC"));
    // The literal is split because C is a hex digit: \xB0C would read as a single escape.
    EXPECT_EQ(ControlText(&w), "25 \xB0"
                               "C \x80");
}
