// The string resources: the window title, the labels of the soft keys and
// of the desktop frame's controls.
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

#define STRING(id, text)                               \
    {                                                  \
        ResourceString, (WORD)(id), text, sizeof(text) \
    }

// type, id, text, bytes with the terminator
const ResourceEntry entries[] = {
    STRING(IDS_FUNCTIONS, u"Функции"),  STRING(IDS_TITLE, u"Vaze Dido"),
    STRING(IDS_SETTINGS, u"Настройки"), STRING(IDS_OK, u"Ok"),
    STRING(IDS_CANCEL, u"Отмена"),      STRING(IDS_DIALOG_OK, u"Ok"),
    STRING(IDS_MENU, u"Меню"),          STRING(IDS_TAPE_CLEAR, u"Очистить"),
};

#undef STRING

}  // namespace

const ResourceTable string_resources = {entries, sizeof entries / sizeof *entries, &menu_resources};
