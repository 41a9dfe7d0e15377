// flock() comes from win32_libc.h in the Windows build.
#pragma once
