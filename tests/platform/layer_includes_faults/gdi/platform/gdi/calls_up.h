// gdi asking the window manager directly: the check refuses it.
#include "platform/gdi/gdi_object.h"
#include "platform/shell/menubar.h"
