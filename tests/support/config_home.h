#pragma once

// Points the settings store at a folder of the test's own while it lives,
// then back where it pointed before (or nowhere, if nothing was set).

#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

class ConfigHomeForTest {
  public:
    explicit ConfigHomeForTest(const QTemporaryDir& folder) {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit().constData(), 1);
    }
    ~ConfigHomeForTest() {
        if (hadOld_)
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHomeForTest(const ConfigHomeForTest&) = delete;
    ConfigHomeForTest& operator=(const ConfigHomeForTest&) = delete;

  private:
    bool hadOld_ = false;
    std::string old_;
};
