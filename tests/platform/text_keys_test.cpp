#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <Qt>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"
#include "platform/text.h"

TEST(Text, Windows1252RoundTrips) {
    const char* degrees = "25 \xB0"
                          "C, 0.85 m\xB3/kg \x80";
    const QString q = FromWin1252(degrees);
    EXPECT_EQ(q, QString::fromUtf8("25 \u00B0C, 0.85 m\u00B3/kg \u20AC"));
    EXPECT_EQ(ToWin1252(q), std::string(degrees));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("\u4E2D")), "?");
}

TEST(Keys, QtKeysMapToVirtualKeys) {
    struct Row {
        int qt;
        bool keypad;
        int vk;
    } rows[] = {
        {Qt::Key_Tab, false, 9},     {Qt::Key_Return, false, 13},  {Qt::Key_Enter, true, 13},
        {Qt::Key_Escape, false, 27}, {Qt::Key_PageUp, false, 33},  {Qt::Key_PageDown, false, 34},
        {Qt::Key_End, false, 35},    {Qt::Key_Home, false, 36},    {Qt::Key_Left, false, 37},
        {Qt::Key_Up, false, 38},     {Qt::Key_Right, false, 39},   {Qt::Key_Down, false, 40},
        {Qt::Key_Insert, false, 45}, {Qt::Key_Delete, false, 46},  {Qt::Key_Plus, true, 107},
        {Qt::Key_Minus, true, 109},  {Qt::Key_Equal, false, 187},  {Qt::Key_Plus, false, 187},
        {Qt::Key_Minus, false, 189}, {Qt::Key_A, false, 'A'},      {Qt::Key_7, false, '7'},
        {Qt::Key_Shift, false, 16},  {Qt::Key_Control, false, 17},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VirtualKeyFromQt(r.qt, r.keypad), r.vk) << r.qt;
}

TEST(Keys, HeldKeysCanBeFixedForTests) {
    SetHeldKeysForTest({VK_SHIFT});
    EXPECT_TRUE(IsKeyHeld(VK_SHIFT));
    EXPECT_FALSE(IsKeyHeld(VK_CONTROL));
    ClearHeldKeysForTest();
    EXPECT_FALSE(IsKeyHeld(VK_CONTROL)); // no key is held on the offscreen platform
}

// Run in a child process of this test binary, under a German locale made
// for the occasion: the application object must have put numbers back to ".".
TEST(LocaleChild, NumbersUseAPoint) {
    if (!std::getenv("HYGRODESK_LOCALE_CHILD"))
        GTEST_SKIP() << "run by Numbers.PrintfUsesAPointUnderAGermanLocale";
    const char* monetary = std::setlocale(LC_MONETARY, nullptr);
    ASSERT_NE(std::string(monetary).find("de_DE"), std::string::npos) << monetary;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0.1f", 2.5);
    EXPECT_STREQ(buf, "2.5");
    float v = 0;
    EXPECT_EQ(std::sscanf("1.5", "%f", &v), 1);
    EXPECT_FLOAT_EQ(v, 1.5f);
}

TEST(Numbers, PrintfUsesAPointUnderAGermanLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), dir.path() + QStringLiteral("/de_DE.UTF-8")});
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        GTEST_SKIP() << "no German locale can be made here";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOCPATH"), dir.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("HYGRODESK_LOCALE_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LocaleChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}
