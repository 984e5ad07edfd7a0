#pragma once

// File access checked as for an ordinary user while it lives: the super-user
// (who runs the tests in CI) may write into any folder and any file. Only the
// file system's idea of the user changes (setfsuid), and only for the calling
// thread, so the test's own process keeps its rights; without them the user
// stays who it is.

#include <sys/fsuid.h>
#include <sys/types.h>
#include <unistd.h>

class OrdinaryUser {
  public:
    // The user and group that files act for while the guard lives ("nobody").
    static constexpr uid_t Id = 65534;
    static constexpr gid_t Group = 65534;

    // True when the tests run with the rights to act for another user and
    // to give files to one.
    static bool Available() { return ::geteuid() == 0; }

    OrdinaryUser() {
        if (!Available()) return;
        setfsgid(Group);
        setfsuid(Id);
        active_ = true;
    }
    ~OrdinaryUser() {
        if (!active_) return;
        setfsuid(0);
        setfsgid(0);
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  private:
    bool active_ = false;
};
