// The desktop's file dialog as the program asks for it: which names a data
// file filter shows, and the default extension added to a typed name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/services.h"

namespace {

class DesktopFileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // The two .hdk names differ in letter case, so a case-sensitive filter with a single
        // pattern would miss one of them; notes.txt matches neither pattern and must stay hidden.
        for (const char* name : {"lower.hdk", "UPPER.HDK", "notes.txt"}) {
            QFile f(folder_.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    FileDialogRequest DataFileRequest(bool save) const {
        FileDialogRequest r;
        r.Save = save;
        r.MustExist = !save;
        r.PromptOverwrite = save;
        r.Title = save ? "Save Hygrodesk Data..." : "Open Hygrodesk Data...";
        r.InitialDirectory = folder_.path().toStdString();
        r.Filters = {{"Hygrodesk Data Files (*.HDK)", "*.hdk"}};
        r.DefaultExtension = "hdk";
        return r;
    }
    // Runs the dialog; once it is up, look(dialog) runs and may answer it.
    static bool Run(const FileDialogRequest& r, FileDialogResult& result,
                    const std::function<void(QFileDialog*)>& look) {
        // Run blocks until the dialog closes, so this is queued beforehand and runs inside the
        // dialog's own event loop. The timer may fire before the dialog is the active modal
        // widget, hence the wait.
        QTimer::singleShot(0, [look] {
            QFileDialog* dialog = nullptr;
            (void)QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            });
            ASSERT_NE(dialog, nullptr);
            look(dialog);
            // A look that only reads leaves the dialog open, and rejecting it lets Run return.
            // After an accepted name the dialog is already hidden and its result stands.
            if (dialog->isVisible()) dialog->reject();
        });
        return FileDialogs().Run(r, result);
    }
    static QStringList ShownNames(QFileDialog* dialog) {
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QStringList names;
        if (!view) return names;
        // The folder is read in the background.
        (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; });
        // A filter that passes fewer than two names lets the wait above run out; the shorter list
        // then fails the caller's comparison.
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // The default sort is case-sensitive, so UPPER.HDK comes before lower.hdk whatever order
        // the view uses.
        names.sort();
        return names;
    }
    static void TypeAndAccept(QFileDialog* dialog, const char* name) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(name));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir folder_;
};

TEST_F(DesktopFileDialog, DataFileFilterShowsBothLetterCases) {
    FileDialogResult result;
    QStringList names;
    QString filter;
    Run(DataFileRequest(false), result, [&](QFileDialog* d) {
        filter = d->selectedNameFilter();
        names = ShownNames(d);
    });
    // The request names only *.hdk as its pattern, yet both spellings are expected, and the
    // "(*.HDK)" of the description must not appear a second time.
    EXPECT_EQ(filter, QStringLiteral("Hygrodesk Data Files (*.HDK *.hdk)"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("UPPER.HDK"), QStringLiteral("lower.hdk")}));
}

TEST_F(DesktopFileDialog, TypedNameWithoutExtensionGetsTheDefaultOne) {
    // Opening types "lower", which has to become the existing lower.hdk to satisfy MustExist.
    // Saving types "new", for which no file exists, so no overwrite question holds up the dialog.
    for (bool save : {false, true}) {
        FileDialogResult result;
        const bool chosen = Run(DataFileRequest(save), result,
                                [&](QFileDialog* d) { TypeAndAccept(d, save ? "new" : "lower"); });
        ASSERT_TRUE(chosen) << (save ? "save" : "open");
        const std::string expected = save ? "/new.hdk" : "/lower.hdk";
        EXPECT_EQ(result.Path, folder_.path().toStdString() + expected);
    }
}

TEST_F(DesktopFileDialog, TypedNameWithItsOwnExtensionKeepsIt) {
    FileDialogResult result;
    ASSERT_TRUE(
        Run(DataFileRequest(true), result, [&](QFileDialog* d) { TypeAndAccept(d, "chart.txt"); }));
    // The selected filter does not match .txt, yet the name must not become chart.txt.hdk.
    EXPECT_EQ(result.Path, folder_.path().toStdString() + "/chart.txt");
}

} // namespace
