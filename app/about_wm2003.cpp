// The about box line of the calculator build.
#include "app/about.h"

extern const WCHAR about_build_line[] = TRANSLATABLE(u"для смартфона с WM2003");
