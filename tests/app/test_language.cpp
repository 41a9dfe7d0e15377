// The program in the user's language: which catalogue the environment or the
// host's list chooses, the English texts of the resources and of the texts the
// program builds itself, and every text fitting its control in each language.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "app_fixture.h"
#include "dialog_helpers.h"
#include "platform/controls/control_paint.h"
#include "platform/gdi/text_render.h"
#include "platform/host/gettext_languages.h"
#include "platform/screen_geometry.h"
#include "platform/user/menu_object.h"
#include "platform/user/window_object.h"
#include "platform/utf.h"
#include "res/resource_ids.h"

namespace {

// A name missing from set is an unset variable; a name mapped to "" is set but empty. The last row
// of the table below depends on that difference.
struct EnvironmentCase {
    std::map<std::string, std::string> set;
    const char *list;
};

// The reader passed to gettext_language_list receives only a variable's name, so the case under
// test reaches it through this pointer.
const EnvironmentCase *environment_now = nullptr;
const char *read_environment(const char *name)
{
    // The returned pointer is into the map's own string, so it stays valid only while the case
    // lives and its map is unchanged. A null return means unset.
    auto found = environment_now->set.find(name);
    return found == environment_now->set.end() ? nullptr : found->second.c_str();
}

TEST(Language, TheEnvironmentIsReadInGettextsOrder)
{
    // With LANG, LC_MESSAGES and LC_ALL all set, as in the fourth row, the expected list is
    // LC_ALL's "en_US". LANGUAGE replaces even that kind of value with its whole list, "en:ru",
    // unless the locale is C.
    const EnvironmentCase cases[] = {
        {{}, ""},
        {{{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en_GB.UTF-8"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "en_US"}}, "en_US"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:ru"}}, "en:ru"},
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, ""},  // the C locale ignores LANGUAGE
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", ""}, {"LC_ALL", ""}}, ""},  // set but empty counts as not set
    };
    for (const EnvironmentCase &c : cases) {
        // Has to come before the call, since read_environment dereferences the pointer without a
        // null check.
        environment_now = &c;
        EXPECT_EQ(gettext_language_list(read_environment), c.list) << c.list;
    }
}

TEST(Language, TheFirstLanguageWithACatalogueOrTheSourceIsChosen)
{
    // A plain TEST gets no set-up from the AppTest fixture, so the program's resources are put in
    // place here before catalogues are looked up.
    instance_from_resources(&program_resources);
    struct Case {
        const char *languages;
        const char *chosen;  // null: the program's own Russian texts
    };
    // Entries are tried from left to right: "de_DE:en_GB" passes over German and lands on "en",
    // while "ru:en" stops at Russian and gives null although "en" follows. Region, encoding and
    // letter case do not hinder a match, and a list of empty entries chooses nothing.
    const Case cases[] = {
        {"en_US.UTF-8", "en"},    {"en", "en"},          {"en-GB:en", "en"},
        {"EN_us", "en"},          {"de_DE:en_GB", "en"},  // no German: the next one
        {"ru_RU.UTF-8", nullptr}, {"ru:en", nullptr},     // Russian named first is the source
        {"de_DE:fr", nullptr},    {"", nullptr},         {"::", nullptr},
    };
    for (const Case &c : cases) {
        const Catalogue *chosen = catalogue_for(c.languages);
        // The "(none)" text stands in for a null catalogue, so a failed lookup is reported as a
        // mismatch instead of being dereferenced.
        if (c.chosen)
            EXPECT_STREQ(chosen ? chosen->language : "(none)", c.chosen) << c.languages;
        else
            EXPECT_EQ(chosen, nullptr) << c.languages;
    }
}

class LanguageTest : public AppTest {
protected:
    // Called before play, so that the language is in place while the keys run; in the loops below
    // it also follows headless_reset.
    void speak(const char *languages) { headless_set_languages(languages); }
};

std::u16string loaded_string(UINT id)
{
    // The buffer is zeroed first, so an id that loads nothing gives an empty string; a text over
    // 63 characters would be cut.
    WCHAR text[64] = {};
    LoadStringW(nullptr, id, text, 64);
    return text;
}

std::u16string menu_text(HMENU menu, UINT position)
{
    MenuObject *object = menu_object(menu);
    // Positions count from 0. A bad handle or a position past the end gives "(none)", which fails
    // a comparison legibly.
    return object && position < object->items.size() ? object->items[position].text : u"(none)";
}

TEST_F(LanguageTest, EnglishResourcesAndTheProgramsOwnTexts)
{
    speak("en_US.UTF-8");
    std::u16string soft1, soft2, functions_first, settings_first, font_size, status;
    // The callback runs at "show", after Right has chosen its layer and before 5 uses it up. The
    // status therefore has to be read inside it to name the arrow.
    ASSERT_TRUE(play("right show 5", [&] {
                    soft1 = loaded_string(IDS_FUNCTIONS);
                    soft2 = loaded_string(IDS_SETTINGS);
                    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_MAIN_MENU));
                    functions_first = menu_text(GetSubMenu(menu, 0), 2);
                    settings_first = menu_text(GetSubMenu(menu, 1), 2);
                    // A menu loaded here belongs to no window, so nothing else would destroy it.
                    DestroyMenu(menu);
                    status = wide_from_utf8(headless_status());
                }).completed);
    EXPECT_EQ(soft1, u"Functions");
    EXPECT_EQ(soft2, u"Settings");
    EXPECT_EQ(functions_first, u"Display");
    EXPECT_EQ(settings_first, u"Precision...");
    EXPECT_EQ(status, u"layer \u2192");
    EXPECT_EQ(headless_key_help(VK_TTALK), "Talk: clear the layer");
}

TEST_F(LanguageTest, RussianAndNoLanguageKeepTheSourceTexts)
{
    // French has no catalogue, so it must end at the same Russian texts as an empty list and as
    // Russian itself.
    for (const char *languages : {"", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
        headless_reset();
        speak(languages);
        std::u16string soft1;
        ASSERT_TRUE(play("show", [&] { soft1 = loaded_string(IDS_FUNCTIONS); }).completed);
        EXPECT_EQ(soft1, u"Функции") << languages;
        EXPECT_EQ(catalogue_language(), "ru") << languages;
    }
}

// ---- texts that fit ----------------------------------------------------------------

// The source texts wider than their labels, as the program has always shown
// them (its screens stay as they are); a translation has no such leave.
const char16_t *const source_cut_texts[] = {u"Валюты быстрого выбора", u"ИЗ"};

bool known_cut(const std::u16string &text)
{
    // The exemption holds only for the source language; the same text cut under a translation
    // still fails.
    if (catalogue_language() != catalogue_source_language)
        return false;
    // The whole text is compared, so rewording a listed label ends its exemption.
    for (const char16_t *cut : source_cut_texts)
        if (text == cut)
            return true;
    return false;
}

// Every label and check box of the open dialog: its text against its width.
void expect_dialog_texts_fit(const char *what)
{
    HWND dialog = open_dialog();
    ASSERT_NE(dialog, nullptr) << what;
    WCHAR caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    int caption_width = text_width(caption, -1, TextFont{12, true});
    EXPECT_LE(caption_width, screen_width - 8) << what << ": the title " << utf8_from_wide(caption);
    // Visits the dialog's direct children one after another.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        WindowObject *object = window_object(child);
        if (!object || object->text.empty())
            continue;
        bool check_box = object->class_name == WC_BUTTONW;
        if ((object->class_name != WC_STATICW && !check_box) || known_cut(object->text))
            continue;  // an up-down's text names it for the reader; it is not drawn
        RECT client;
        GetClientRect(child, &client);
        // A check box loses 16 pixels to its box and gap: one 100 wide leaves 84 for its text.
        int room = client.right - (check_box ? 1 + 11 + 4 : 0);  // the box and its gap
        int width = control_text_width(child, object->text.data(), (int)object->text.size());
        EXPECT_LE(width, room) << what << ": \"" << utf8_from_wide(object->text) << "\" is cut";
    }
}

// A menu's items in the popup font, with the popup's columns, on the screen.
void expect_menu_texts_fit(HMENU menu, const std::string &what)
{
    // The sum is 38, added to each item's text width before comparing it with the screen's.
    const int columns = 2 + 12 + 10 + 10 + 4;  // border, number, check, arrow, padding
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        std::u16string text = menu_text(menu, (UINT)i);
        EXPECT_LE(text_width(text.c_str(), (int)text.size(), TextFont{12, false}) + columns,
                  screen_width)
            << what << ": \"" << utf8_from_wide(text) << "\" is cut";
        // Null for an item without a submenu, which ends the recursion. The growing path tells
        // which popup a cut text is in.
        if (HMENU sub = GetSubMenu(menu, i))
            expect_menu_texts_fit(sub, what + " > " + utf8_from_wide(text));
    }
}

void expect_soft_keys_fit(std::initializer_list<UINT> ids, const char *what)
{
    for (UINT id : ids) {
        std::u16string label = loaded_string(id);
        // Each label may use half the screen's width less 4 pixels, measured in the bold font.
        EXPECT_LE(text_width(label.c_str(), (int)label.size(), TextFont{12, true}),
                  screen_width / 2 - 4)
            << what << ": \"" << utf8_from_wide(label) << "\" is cut";
    }
}

// The source ("") and the language of every catalogue compiled in.
std::vector<std::string> every_language()
{
    instance_from_resources(&program_resources);
    std::vector<std::string> languages = {""};
    // Catalogue ids are expected to run from 1 without a gap, because the first id not found ends
    // the search. A catalogue numbered after a gap would not be tested.
    for (WORD id = 1;; id++) {
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_CATALOGUE);
        if (!found)
            break;
        // The loaded resource is the Catalogue object itself, hence the direct cast.
        languages.push_back(static_cast<const Catalogue *>(LoadResource(nullptr, found))->language);
    }
    return languages;
}

TEST_F(LanguageTest, EveryMenuDialogAndSoftKeyTextFitsInEachLanguage)
{
    // the dialogs as the user opens them: settings, lists, the pair, an item
    const std::pair<const char *, const char *> dialogs[] = {
        {"font", "cmd=IDM_FONT show"},
        {"precision", "cmd=IDM_PRECISION show"},
        {"skin", "cmd=IDM_SKIN show"},
        {"currencies", "cmd=IDM_CURRENCIES show"},
        {"constants", "cmd=IDM_CONSTANTS show"},
        {"currency pair", "cmd=IDM_CHOOSE_CURRENCY show"},
        {"constant chooser", "cmd=IDM_CHOOSE_CONSTANT show"},
        {"constant files", "cmd=IDM_CONSTANT_FILES show"},
        {"item", "cmd=IDM_CURRENCIES soft2 1 show"},
    };
    for (const std::string &language : every_language()) {
        const char *languages = language.c_str();
        SCOPED_TRACE(*languages ? languages : "the C locale");
        for (const auto &[what, keys] : dialogs) {
            // Each dialog starts afresh: the reset comes first, then the language and the currency
            // file, so neither depends on what the previous dialog left.
            headless_reset();
            speak(languages);
            write_program_file("currency.txt", "1,2,3\nRUB=1\nUSD=89.6883\nEUR=99.1919\n");
            // The check runs at "show", while the dialog is still open. For "item" the keys before
            // it go through the currency list, so the open dialog is the item's own.
            ASSERT_TRUE(play(keys, [&] { expect_dialog_texts_fit(what); }).completed) << what;
        }
        headless_reset();
        speak(languages);
        ASSERT_TRUE(play("show", [&] {
                        HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_MAIN_MENU));
                        expect_menu_texts_fit(menu, "main menu");
                        DestroyMenu(menu);
                        for (UINT id : {IDR_CURRENCY_LIST_MENU, IDR_CONSTANT_LIST_MENU}) {
                            HMENU list = LoadMenuW(nullptr, MAKEINTRESOURCEW(id));
                            expect_menu_texts_fit(list, "list menu");
                            DestroyMenu(list);
                        }
                        expect_soft_keys_fit({IDS_FUNCTIONS, IDS_SETTINGS, IDS_OK, IDS_CANCEL,
                                              IDS_MENU, IDS_DIALOG_OK},
                                             "soft keys");
                    }).completed);
    }
}

// ---- the driver, as scripts run it --------------------------------------------------

std::string read_file(const std::string &path)
{
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string, which the test below checks for.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The driver's capture after keys, with the environment's language set to lang
// ("" for none at all).
std::string driver_capture(const std::string &lang, const std::string &keys, const std::string &png)
{
    // Removes the caller's language variables first; an inherited LC_ALL, for one, would override
    // the LANG added below.
    std::string env = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ";
    if (!lang.empty())
        env += "LANG=" + lang + " ";
    // The keys are left unquoted so that the shell splits them: "soft1 3" reaches the driver as
    // two arguments.
    std::string command = env + CALC_KEYS_PATH + " --png " + png + " " + keys + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // All captures share one path, so the exit status is what distinguishes a new picture from one
    // left by an earlier run.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return read_file(png);
}

TEST_F(LanguageTest, TheDriverFollowsLangAndRussianCapturesStayAsTheyAre)
{
    const std::string png = headless_program_folder() + "capture.png";
    for (const char *keys : {"soft1", "soft2", "soft1 3", "cmd=IDM_FONT", "cmd=IDM_CURRENCIES"}) {
        SCOPED_TRACE(keys);
        std::string unset = driver_capture("", keys, png);
        // Without this, two missing captures would compare as equal.
        ASSERT_FALSE(unset.empty());
        EXPECT_EQ(driver_capture("C", keys, png), unset);
        EXPECT_EQ(driver_capture("ru_RU.UTF-8", keys, png), unset);
        // Guards against a driver that ignores LANG, which would satisfy both equalities above.
        // Each key script must therefore end on a screen whose text is translated.
        EXPECT_NE(driver_capture("en_US.UTF-8", keys, png), unset);
    }
}

}  // namespace
