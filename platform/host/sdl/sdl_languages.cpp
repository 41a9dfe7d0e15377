// The user's languages on the desktop: the environment, as gettext reads it.
#include <cstdlib>

#include "platform/host/gettext_languages.h"
#include "platform/host/host_calls.h"

std::string host_languages()
{
    return gettext_language_list(
        [](const char *name) -> const char * { return std::getenv(name); });
}
