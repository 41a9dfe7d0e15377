// What the tests read of a child's status: Windows' pclose gives the exit code itself.
#pragma once

#define WIFEXITED(status) ((status) != -1)
#define WEXITSTATUS(status) (status)
