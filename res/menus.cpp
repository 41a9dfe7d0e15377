// The menu resources: the main menu of the two soft keys and the menus behind
// the dialogs' soft-key bars. An MF_POPUP item is followed by its items; the
// last item of every level carries MF_END.
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

const WORD POPUP_END = MF_POPUP | MF_END;

// The texts of the currency pairs, of IDM_PI and of the constant slots are
// replaced at run time by the currency pairs and the constants. The
// representation items stand in the order
// Decimal, DecimalExp, Hex, Binary; their numbers follow the Representation values.
// clang-format off
//  flags          command                 text
const MenuTemplateItem main_menu[] = {
    {MF_POPUP,      0,                      u"Функции"},
    {MF_POPUP,      0,                      u"Валюта"},
    {0,             IDM_CURRENCY_1,         u"1"},
    {0,             IDM_CURRENCY_1 + 1,     u"2"},
    {0,             IDM_CURRENCY_1 + 2,     u"3"},
    {0,             IDM_CURRENCY_1 + 3,     u"4"},
    {0,             IDM_CURRENCY_1 + 4,     u"5"},
    {0,             IDM_CURRENCY_1 + 5,     u"6"},
    {MF_END,        IDM_CHOOSE_CURRENCY,    u"Выбор..."},
    {MF_POPUP,      0,                      u"Константы"},
    {0,             IDM_PI,                 u"p"},
    {0,             IDM_E,                  u"e"},
    {0,             IDM_CONSTANT_1,         u"1"},
    {0,             IDM_CONSTANT_1 + 1,     u"2"},
    {0,             IDM_CONSTANT_1 + 2,     u"3"},
    {0,             IDM_CONSTANT_1 + 3,     u"4"},
    {0,             IDM_CONSTANT_1 + 4,     u"5"},
    {0,             IDM_CONSTANT_1 + 5,     u"6"},
    {0,             IDM_CHOOSE_CONSTANT,    u"Выбор..."},
    {MF_END,        IDM_FILES_THEN_CHOOSE,  u"Загруз.->Выбор"},
    {MF_POPUP,      0,                      u"Представление"},
    {0,             IDM_DECIMAL,            u"Десятичное"},
    {0,             IDM_DECIMAL_EXP,        u"Дес. экспон."},
    {0,             IDM_HEX,                u"Шестнад."},
    {MF_END,        IDM_BINARY,             u"Двоичное"},
    {MF_SEPARATOR,  0,                      nullptr},
    {0,             IDM_COPY,               u"Копировать"},
    {0,             IDM_PASTE,              u"Вставить"},
    {MF_SEPARATOR,  0,                      nullptr},
    {MF_END,        IDM_EXIT,               u"Выход"},
    {POPUP_END,     0,                      u"Настройки"},
    {0,             IDM_SKIN,               u"Скин..."},
    {0,             IDM_FONT,               u"Шрифт..."},
    {0,             IDM_PRECISION,          u"Точность..."},
    {0,             IDM_GROUPING,           u"Разд. группы"},
    {MF_POPUP,      0,                      u"Единицы угла"},
    {0,             IDM_RADIAN,             u"Радиан"},
    {0,             IDM_GRAD,               u"Град"},
    {MF_END,        IDM_DEGREE,             u"Градус"},
    {0,             IDM_CURRENCIES,         u"Валюты..."},
    {0,             IDM_CONSTANTS,          u"Константы..."},
    {MF_END,        IDM_ABOUT,              u"О программе..."},
};
// clang-format on

// The small dialogs' soft keys open no popup; the popups only stand for the buttons.
// clang-format off
const MenuTemplateItem dialog_menu[] = {
    {MF_POPUP,      0,                      u"Ok"},
    {MF_END,        IDM_DIALOG_OK,          u"Ok"},
    {POPUP_END,     0,                      u"Отмена"},
    {MF_END,        IDM_DIALOG_CANCEL,      u"Отмена"},
};
// clang-format on

// The list dialogs: "Ok" on the left, "Меню" (popup 1) on the right. The
// currency file is never switched, so its list has no "Загрузить".
// clang-format off
const MenuTemplateItem currency_list_menu[] = {
    {MF_POPUP,      0,                      u"Ok"},
    {MF_END,        IDM_DIALOG_OK,          u"Ok"},
    {POPUP_END,     0,                      u"Меню"},
    {0,             IDM_LIST_ADD,           u"Добавить"},
    {0,             IDM_LIST_DELETE,        u"Удалить"},
    {0,             IDM_LIST_EDIT,          u"Изменить"},
    {0,             IDM_PASTE,              u"Вставить"},
    {MF_END,        IDM_DIALOG_CANCEL,      u"Отмена"},
};
// clang-format on

// clang-format off
const MenuTemplateItem constant_list_menu[] = {
    {MF_POPUP,      0,                      u"Ok"},
    {MF_END,        IDM_DIALOG_OK,          u"Ok"},
    {POPUP_END,     0,                      u"Меню"},
    {0,             IDM_LIST_ADD,           u"Добавить"},
    {0,             IDM_LIST_DELETE,        u"Удалить"},
    {0,             IDM_LIST_EDIT,          u"Изменить"},
    {0,             IDM_PASTE,              u"Вставить"},
    {0,             IDM_CONSTANT_FILES,     u"Загрузить"},
    {MF_END,        IDM_DIALOG_CANCEL,      u"Отмена"},
};
// clang-format on

// clang-format off
// type       id                       items                bytes
const ResourceEntry entries[] = {
    {ResourceMenu, IDR_MAIN_MENU,           main_menu,           sizeof main_menu},
    {ResourceMenu, IDR_DIALOG_MENU,         dialog_menu,         sizeof dialog_menu},
    {ResourceMenu, IDR_CURRENCY_LIST_MENU,  currency_list_menu,  sizeof currency_list_menu},
    {ResourceMenu, IDR_CONSTANT_LIST_MENU,  constant_list_menu,  sizeof constant_list_menu},
};
// clang-format on

}  // namespace

const ResourceTable menu_resources = {entries, sizeof entries / sizeof *entries,
                                      &menubar_resources};
