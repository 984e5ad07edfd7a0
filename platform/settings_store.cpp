#include "platform/settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <map>

// One value a line: name=text, with backslash escapes for backslash, line
// breaks and (in names) the equals sign, so any byte string round-trips.

namespace {

QByteArray Escape(const std::string& s, bool name) {
    QByteArray out;
    for (unsigned char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            if (name) {
                out += "\\=";
                break;
            }
            [[fallthrough]];
        default:
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const QByteArray& s) {
    std::string out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            c = n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        out.push_back(c);
    }
    return out;
}

using Values = std::map<std::string, std::string>;

bool Load(const QString& path, Values& values) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        qsizetype eq = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '=') {
                eq = i;
                break;
            }
        }
        if (eq < 0) continue;
        values[Unescape(line.left(eq))] = Unescape(line.mid(eq + 1));
    }
    return true;
}

} // namespace

std::string SettingsFileFor(const char* keyPath) {
    if (!keyPath) return {};
    QString key = QString::fromLatin1(keyPath);
    if (key.startsWith(QLatin1String("SOFTWARE\\"), Qt::CaseInsensitive)) key = key.mid(9);
    const QStringList parts = key.split(QLatin1Char('\\'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") ||
            p.contains(QLatin1Char('/')))
            return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) return {};
    return (base + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1String(".conf"))
        .toStdString();
}

bool ReadSetting(const char* keyPath, const char* name, std::string& value) {
    const std::string file = SettingsFileFor(keyPath);
    if (file.empty() || !name) return false;
    Values values;
    if (!Load(QString::fromStdString(file), values)) return false;
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
}

bool WriteSetting(const char* keyPath, const char* name, const char* text) {
    const std::string file = SettingsFileFor(keyPath);
    if (file.empty() || !name || !text) return false;
    const QString path = QString::fromStdString(file);
    Values values;
    Load(path, values);
    values[name] = text;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // Written beside the old file and renamed over it, so a crash never
    // leaves half a file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    for (const auto& [n, v] : values) {
        out.write(Escape(n, true));
        out.write("=");
        out.write(Escape(v, false));
        out.write("\n");
    }
    return out.commit();
}
