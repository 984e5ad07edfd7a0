/*
 * Checks the conversion between Windows-1252 bytes and Qt strings, the mapping from Qt keys to
 * virtual-key numbers, the override for held keys, and the decimal point printed under a German
 * locale. The first three call the platform functions in this process. The locale check starts a
 * separate probe program and reads what it prints, because its environment has to be in place
 * before the application object is built.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <Qt>

#include "platform/keys.h"
#include "platform/text.h"

TEST(Text, Windows1252RoundTrips) {
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // so the C of the unit would become part of it. Byte 0x80 is the euro sign in Windows-1252,
    // while Latin-1 has a control code there.
    const char* degrees = "25 \xB0"
                          "C, 0.85 m\xB3/kg \x80";
    const QString q = FromWin1252(degrees);
    EXPECT_EQ(q, QString::fromUtf8("25 \u00B0C, 0.85 m\u00B3/kg \u20AC"));
    EXPECT_EQ(ToWin1252(q), std::string(degrees));
    // A character with no place in the code page comes out as one question mark.
    EXPECT_EQ(ToWin1252(QString::fromUtf8("\u4E2D")), "?");
}

TEST(Keys, QtKeysMapToVirtualKeys) {
    struct Row {
        int qt;
        // The flag parts keys that share a Qt code: Key_Plus is 107 on the keypad and 187 on the
        // main block. Shifted characters map to their physical key, so Underscore gives 189 just
        // as Minus does.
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
        {Qt::Key_Shift, false, 16},  {Qt::Key_Control, false, 17}, {Qt::Key_Underscore, false, 189},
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

// The probe builds the application object under a German locale made for the
// occasion, under which the C library would write 2,5; the object must have
// put numbers back to ".".
TEST(Numbers, PrintfUsesAPointUnderAGermanLocale) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), dir.path() + QStringLiteral("/de_DE.UTF-8")});
    // A machine without the tool, or without its locale sources, skips the test instead of failing
    // it.
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        GTEST_SKIP() << "no German locale can be made here";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LOCPATH sends the C library to the locale just compiled, and LC_ALL outranks the other
    // locale variables.
    env.insert(QStringLiteral("LOCPATH"), dir.path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(LOCALE_PROBE), {});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Without this check the test would also pass when the locale failed to load, since the C
    // locale prints a point anyway.
    EXPECT_TRUE(out.contains(QStringLiteral("de_DE")))
        << out.toStdString(); // the locale took effect
    EXPECT_TRUE(out.startsWith(QStringLiteral("2.5 1 1.50 "))) << out.toStdString();
}
