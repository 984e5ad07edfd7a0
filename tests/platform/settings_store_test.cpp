#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/settings_store.h"

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        old_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", old_.c_str(), 1); }
    QString Path(const char* rel) const {
        return dir_.path() + QLatin1Char('/') + QLatin1String(rel);
    }

    QTemporaryDir dir_;
    std::string old_;
};

constexpr const char* kKey = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";

TEST_F(SettingsStore, KeyPathNamesAFileUnderTheConfigFolder) {
    EXPECT_EQ(SettingsFileFor(kKey), Path("Quillfern/Hygrodesk/1.10.conf").toStdString());
    EXPECT_EQ(SettingsFileFor("SOFTWARE\\Quillfern\\Tools"),
              Path("Quillfern/Tools.conf").toStdString());
    for (const char* bad : {"SOFTWARE\\..\\x", "SOFTWARE\\a\\\\b", "SOFTWARE\\a/b", ""})
        EXPECT_EQ(SettingsFileFor(bad), "") << bad;
}

TEST_F(SettingsStore, MissingFileOrValueIsAFailure) {
    std::string v = "untouched";
    EXPECT_FALSE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "untouched");
    ASSERT_TRUE(WriteSetting(kKey, "Graph", "0 0 50 35"));
    EXPECT_FALSE(ReadSetting(kKey, "Window", v));
    EXPECT_TRUE(ReadSetting(kKey, "Graph", v));
    EXPECT_EQ(v, "0 0 50 35");
}

TEST_F(SettingsStore, ValuesRoundTripByteForByte) {
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"Window", "10 10 600 450"},
        {"Empty", ""},
        {"Notepad", "/usr/bin/my editor = \\ \"x\""},
        {"Two\nLines", "a\nb\r\n"},
        {"a=b", "\xB0"
                "C"},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(WriteSetting(kKey, r.name, r.text)) << r.name;
    for (const auto& r : rows) {
        std::string v;
        ASSERT_TRUE(ReadSetting(kKey, r.name, v)) << r.name;
        EXPECT_EQ(v, r.text) << r.name;
    }
    ASSERT_TRUE(WriteSetting(kKey, "Window", "1 2 3 4"));
    std::string v;
    ASSERT_TRUE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "1 2 3 4");
}

TEST_F(SettingsStore, WriteLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(WriteSetting(kKey, "Snap", "0.1 0.1 2"));
    const QStringList files = QDir(Path("Quillfern/Hygrodesk")).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{QStringLiteral("1.10.conf")});
}

TEST_F(SettingsStore, UnwritableFolderIsAFailure) {
    QFile blocker(Path("Quillfern"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(WriteSetting(kKey, "Window", "1 2 3 4"));
}
