/*
 * Shows message boxes and file dialogs and starts programs through Qt, behind three interfaces
 * whose implementation can be swapped at run time. Callers reach a service through its accessor,
 * which picks the installed replacement if there is one and the Qt object otherwise. The Qt
 * objects keep no data of their own: a dialog is built, run and destroyed within one call, so
 * nothing carries over to the next. Message texts, titles and filter texts come in as
 * Windows-1252, while paths and program arguments use the local 8-bit encoding.
 */
#include "platform/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "platform/text.h"

namespace {

class QtMessages : public MessageService {
  public:
    int Show(const char* text, const char* caption, int flags) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(FromWin1252(caption));
        box.setText(FromWin1252(text));
        // The icon is a number held in the second hex digit, not a set of separate bits: 0x30
        // (exclamation) contains the bits of both 0x10 (error) and 0x20 (question), so the whole
        // digit is compared. Flags of 0x31 give the warning icon here and the OK and Cancel
        // buttons below.
        switch (flags & 0xF0) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONEXCLAMATION:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        if ((flags & 0xF) == MB_OKCANCEL) {
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        // Blocks until the box is closed. Every result other than OK is reported as IDCANCEL, so
        // callers have two cases to handle.
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    }
};

// "Hygrodesk Data Files (*.HDK)" with the pattern "*.hdk" is shown as
// "Hygrodesk Data Files (*.HDK *.hdk)": a description that ends in its own
// list of patterns keeps it, and the real patterns join that list. Each
// pattern goes in both letter cases, since the desktop's own dialogs compare
// names with case and the original desktop's did not.
QString FilterText(const FileFilter& f) {
    QString description = FromWin1252(f.Description).trimmed();
    QStringList patterns;
    // Adds each pattern as given, in lower case and in upper case, skipping forms already listed:
    // "*.Hdk" yields three entries, "*.*" just one.
    auto add = [&patterns](const QString& list) {
        for (const QString& p : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const QString& form : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(form)) patterns << form;
    };
    // The closing parentheses count as a pattern list only if they hold a "*" or "?", so "Files
    // (old)" keeps its parentheses as plain description.
    static const QRegularExpression ownList(
        QStringLiteral("^(.*\\S)\\s*\\(([^()]*[*?][^()]*)\\)$"));
    const QRegularExpressionMatch m = ownList.match(description);
    if (m.hasMatch()) {
        description = m.captured(1);
        add(m.captured(2));
    }
    add(FromWin1252(f.Patterns));
    return description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

class QtFileDialogs : public FileDialogService {
  public:
    bool Run(const FileDialogRequest& r, FileDialogResult& result) override {
        QFileDialog dlg(QApplication::activeWindow(), FromWin1252(r.Title),
                        QString::fromLocal8Bit(r.InitialDirectory.c_str()));
        QStringList filters;
        for (const FileFilter& f : r.Filters)
            filters << FilterText(f);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // The index counts from 1 and is forced into range: with three filters, 0 selects the
            // first and 9 the third. The clamp needs a list that is not empty, which the test
            // above ensures.
            const int i = std::clamp(r.FilterIndex, 1, static_cast<int>(filters.size()));
            dlg.selectNameFilter(filters[i - 1]);
        }
        if (!r.InitialName.empty()) dlg.selectFile(QString::fromLocal8Bit(r.InitialName.c_str()));
        if (!r.DefaultExtension.empty())
            dlg.setDefaultSuffix(QString::fromLocal8Bit(r.DefaultExtension.c_str()));
        if (r.Save) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
            // Qt's option switches the question off, hence the negation.
            dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.PromptOverwrite);
        } else {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(r.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        }
        // On cancel the result is left untouched, so the caller's earlier path and filter index
        // survive.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        result.Path = dlg.selectedFiles().first().toLocal8Bit().toStdString();
        // The chosen filter is found again by its text, so of two filters with the same text the
        // first is reported. With no match, or no filters at all, indexOf gives -1 and the sum is
        // 0, which the next line raises to 1.
        result.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
        if (result.FilterIndex < 1) result.FilterIndex = 1;
        return true;
    }
};

class QtLauncher : public LauncherService {
  public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        QStringList args;
        for (const std::string& a : arguments)
            args << QString::fromLocal8Bit(a.c_str());
        // The arguments go as a list, so blanks and quotes in them need no escaping. The program
        // runs on its own and is not waited for; the result tells only whether it started.
        return QProcess::startDetached(QString::fromLocal8Bit(program.c_str()), args);
    }

    std::string TextEditor() override {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString visual = env.value(QStringLiteral("VISUAL"));
        // The variable is used only if its whole value leads to an executable; otherwise the list
        // below decides.
        if (!visual.isEmpty() && !QStandardPaths::findExecutable(visual).isEmpty())
            return QStandardPaths::findExecutable(visual).toLocal8Bit().toStdString();
        // Graphical editors a Linux desktop commonly has, then the desktop's
        // own opener, which hands a text file to the preferred editor.
        static const char* const editors[] = {"gnome-text-editor", "gedit", "kate",    "kwrite",
                                              "mousepad",          "pluma", "xed",     "featherpad",
                                              "leafpad",           "geany", "xdg-open"};
        // The order is the preference: the first name found on the PATH wins, so the general
        // opener must stay last.
        for (const char* e : editors) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(e));
            if (!path.isEmpty()) return path.toLocal8Bit().toStdString();
        }
        return {};
    }

    bool OpenUrl(const std::string& url) override {
        // fromUserInput also accepts an address without a scheme, as a user would type it.
        return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf8(url.c_str())));
    }
};

QtMessages gQtMessages;
QtFileDialogs gQtFileDialogs;
QtLauncher gQtLauncher;
// A null pointer stands for the Qt object, which the accessors then return.
MessageService* gMessages = nullptr;
FileDialogService* gFileDialogs = nullptr;
LauncherService* gLauncher = nullptr;

} // namespace

MessageService& Messages() {
    return gMessages ? *gMessages : gQtMessages;
}
FileDialogService& FileDialogs() {
    return gFileDialogs ? *gFileDialogs : gQtFileDialogs;
}
LauncherService& Launcher() {
    return gLauncher ? *gLauncher : gQtLauncher;
}

MessageService* SetMessageService(MessageService* s) {
    // Returns null if the Qt service was in use, so handing the result back to this function
    // restores either state. The object is not deleted here; whoever installs it must keep it
    // alive while it is installed.
    return std::exchange(gMessages, s);
}
FileDialogService* SetFileDialogService(FileDialogService* s) {
    return std::exchange(gFileDialogs, s);
}
LauncherService* SetLauncherService(LauncherService* s) {
    return std::exchange(gLauncher, s);
}

int ShowMessageBox(const char* text, const char* caption, int flags) {
    return Messages().Show(text, caption, flags);
}
