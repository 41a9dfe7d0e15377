// The Windows build has no user database: the host names the user's folders.
#pragma once

struct passwd {
    char *pw_dir;
};
inline int getuid() { return 0; }
inline struct passwd *getpwuid(int) { return nullptr; }
