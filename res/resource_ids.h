// The numbers of the program's resources and menu commands, in one place: the
// resource tables in res/ and the code that loads or handles them use these.
#pragma once

// Menus and the soft-key menu-bar records (a record has the number of its menu).
const unsigned IDR_MAIN_MENU = 101;    // main window: "Функции" and "Настройки"
const unsigned IDR_DIALOG_MENU = 112;  // dialogs: "Ok" and "Отмена"
const unsigned IDR_CURRENCY_LIST_MENU = 119;  // currency list dialog: "Ok" and "Меню"
const unsigned IDR_CONSTANT_LIST_MENU = 124;  // constant list dialog: "Ok" and "Меню"

// The built-in skin's keypad pictures (bitmaps), one per keypad layer.
const unsigned IDB_KEYPAD_RIGHT = 105;   // layer 3, Right
const unsigned IDB_KEYPAD_DOWN = 107;    // layer 4, Down
const unsigned IDB_KEYPAD_DIGITS = 108;  // layer 0, no layer: the digits
const unsigned IDB_KEYPAD_UP = 109;      // layer 2, Up
const unsigned IDB_KEYPAD_LEFT = 116;    // layer 1, Left

// The program icon.
const unsigned IDI_PROGRAM = 110;      // icon group
const unsigned IDI_PROGRAM_IMAGE = 1;  // its one image (RT_ICON)

// Strings.
const unsigned IDS_FUNCTIONS = 102;    // "Функции", left soft key of the main window
const unsigned IDS_TITLE = 103;        // "Vaze Dido", the window title
const unsigned IDS_SETTINGS = 40002;   // "Настройки", right soft key of the main window
const unsigned IDS_OK = 40006;         // "Ok" of the list dialogs
const unsigned IDS_CANCEL = 40008;     // "Отмена"
const unsigned IDS_DIALOG_OK = 40033;  // "Ok" of the small dialogs
const unsigned IDS_MENU = 40037;       // "Меню" of the list dialogs
// The desktop frame's: the tape's control that empties it, "Очистить".
const unsigned IDS_TAPE_CLEAR = 40100;

// Soft-key buttons of the menu bars.
const unsigned IDM_FUNCTIONS = 40016;  // left soft key of the main window
const unsigned IDM_SETTINGS = 40001;   // right soft key of the main window
const unsigned IDM_DIALOG_OK = 40030;
const unsigned IDM_DIALOG_CANCEL = 40031;
const unsigned IDM_LIST_MENU = 40035;

// Commands of the main menu (WM_COMMAND wParam).
const unsigned IDM_EXIT = 1;           // "Выход"
const unsigned IDM_ABOUT = 40003;      // "О программе..."
const unsigned IDM_FONT = 40004;       // "Шрифт..."
const unsigned IDM_PRECISION = 40009;  // "Точность..."
const unsigned IDM_SKIN = 40010;       // "Скин..."
const unsigned IDM_GROUPING = 40011;   // "Разд. группы"
const unsigned IDM_RADIAN = 40013;     // angle units: 40013 + AngleUnit
const unsigned IDM_GRAD = 40014;
const unsigned IDM_DEGREE = 40015;
const unsigned IDM_DECIMAL = 40018;  // representations: 40018 + Representation
const unsigned IDM_HEX = 40019;
const unsigned IDM_BINARY = 40020;
const unsigned IDM_DECIMAL_EXP = 40021;
const unsigned IDM_CURRENCY_1 = 40022;  // quick conversions 1 ... 6: 40022 ... 40027
const unsigned IDM_CURRENCY_6 = 40027;
const unsigned IDM_CHOOSE_CURRENCY = 40028;  // "Выбор..." of "Валюта"
const unsigned IDM_CURRENCIES = 40029;       // "Валюты..."
const unsigned IDM_PI = 40040;               // "p", shown as "π" once the constants fill it
const unsigned IDM_E = 40041;
const unsigned IDM_CONSTANT_1 = 40042;  // constant slots 1 ... 6: 40042 ... 40047
const unsigned IDM_CONSTANT_6 = 40047;
const unsigned IDM_CHOOSE_CONSTANT = 40048;  // "Выбор..." of "Константы"
const unsigned IDM_CONSTANTS = 40049;        // "Константы..."
const unsigned IDM_PASTE = 40052;            // "Вставить"
const unsigned IDM_CONSTANT_FILES =
    40054;  // constant file dialog (keypad only); "Загрузить" in lists
const unsigned IDM_FILES_THEN_CHOOSE = 40055;  // "Загруз.->Выбор"
const unsigned IDM_COPY = 40056;               // "Копировать"

// Commands of the list dialogs' "Меню".
const unsigned IDM_LIST_ADD = 40038;     // "Добавить"
const unsigned IDM_LIST_DELETE = 40050;  // "Удалить"
const unsigned IDM_LIST_EDIT = 40051;    // "Изменить"

// The settings and skin dialogs, and their controls.
const unsigned IDD_FONT = 111;             // "Шрифт"
const unsigned IDD_PRECISION = 113;        // "Точность"
const unsigned IDD_SKIN = 114;             // "Скин"
const unsigned IDC_FONT_SIZE = 1000;       // size spinner's list
const unsigned IDC_FONT_SPIN = 1001;       // its up-down
const unsigned IDC_FONT_BOLD = 1002;       // "Жирный"
const unsigned IDC_PRECISION = 1003;       // precision spinner's list
const unsigned IDC_PRECISION_SPIN = 1004;  // its up-down
const unsigned IDC_SKIN_LIST = 1005;       // the skins found and the built-in one

// The list dialogs (constants and currencies) and their controls. A control's
// number is its dialog's own: the same number in two dialogs names two controls.
const unsigned IDD_CURRENCY_LIST = 117;  // "Валюты"
const unsigned IDD_CURRENCY_PAIR = 118;  // "Выбор валют"
const unsigned IDD_ITEM = 120;  // "Добавить" / "Изменить" / "Удалить?"
const unsigned IDD_CONSTANT_LIST = 121;     // "Константы"
const unsigned IDD_CONSTANT_CHOOSER = 122;  // "Константа"
const unsigned IDD_CONSTANT_FILES = 123;    // "Файлы констант"
const unsigned IDC_SLOT_SPIN_1 = 1001;      // constant slots' up-downs 1 ... 6: 1001 ... 1006
const unsigned IDC_CONSTANT_SPIN = 1007;    // the constant spinner's up-down
const unsigned IDC_QUICK_LIST_1 = 1006;     // quick-select currencies' lists: 1006, 1009, 1011
const unsigned IDC_QUICK_SPIN_1 = 1008;     // and their up-downs: 1008, 1010, 1012
const unsigned IDC_QUICK_LIST_2 = 1009;
const unsigned IDC_QUICK_SPIN_2 = 1010;
const unsigned IDC_QUICK_LIST_3 = 1011;
const unsigned IDC_QUICK_SPIN_3 = 1012;
const unsigned IDC_CURRENCY_LIST = 1013;  // the currency spinner's list
const unsigned IDC_CURRENCY_SPIN = 1014;
const unsigned IDC_RATE = 1015;       // the rate of the currency shown
const unsigned IDC_PAIR_FROM = 1016;  // the pair dialog's source list
const unsigned IDC_PAIR_FROM_SPIN = 1001;
const unsigned IDC_PAIR_TO = 1017;  // and its target list
const unsigned IDC_PAIR_TO_SPIN = 1018;
const unsigned IDC_ITEM_NAME = 1019;  // the item dialog's fields
const unsigned IDC_ITEM_VALUE = 1020;
const unsigned IDC_SLOT_LIST_1 = 1021;     // constant slots' lists 1 ... 6: 1021 ... 1026
const unsigned IDC_CONSTANT_LIST = 1027;   // the constant spinner's list
const unsigned IDC_CONSTANT_VALUE = 1028;  // the value of the constant shown
const unsigned IDC_CHOOSER_LIST = 1029;    // the chooser's constants
const unsigned IDC_FILE_LIST = 1030;       // the constant files found
