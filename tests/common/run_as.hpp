// Work done as another real user, from the superuser: two users on one machine, as a shared
// folder such as /tmp sees them.
#pragma once

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace korvanne::testing {

// Runs work in a child process as the user uid (and that user's group); gives its exit status,
// 100 when the child could not become that user.
inline int RunAs(uid_t uid, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(100);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace korvanne::testing
#endif
