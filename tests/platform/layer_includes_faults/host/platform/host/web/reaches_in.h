// A host that reaches into the window records: the check refuses it.
#include "platform/host.h"
#include "platform/user/window_object.h"
