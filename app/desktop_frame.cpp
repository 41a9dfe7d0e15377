// The desktop frame's status line and key tooltips, made from the calculator's
// state after every key: "2 +" while an operation waits, the selected layer,
// which key was refused, so that no key does nothing without a sign, and the
// value held in full when the display shows less of it.
#include "app/desktop_frame.h"

#include <cmath>
#include <cstring>

#include "skin/skin.h"

namespace {

const int status_cells = 96;
const int help_cells = 64;

// What the status line last said about a refused key or paste; empty when none.
WCHAR refused_text[48];
// After the key's name: " не действует", does nothing.
const WCHAR refused_words[] =
    TRANSLATABLE(u" \u043D\u0435 \u0434\u0435\u0439\u0441\u0442\u0432\u0443\u0435\u0442");

// What the tooltips were last made from: they change only with these.
struct HelpSource {
    int made;
    int layer;
    Representation representation;
    KeyMap key_map;
};
HelpSource help_source;

void reset_desktop_frame()
{
    refused_text[0] = 0;
    help_source = HelpSource{};
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_desktop_frame);

// keypad_layer 0 ... 4
const WCHAR *const layer_arrows[5] = {u"", u"\u2190", u"\u2191", u"\u2192", u"\u2193"};

struct KeyName {
    UINT key;
    const WCHAR *name;
};

// clang-format off
// key          what the status line calls it
const KeyName key_names[] = {
    {VK_TSTAR,    u"*"},
    {VK_TPOUND,   u"#"},
    {VK_RETURN,   u"Enter"},
    {VK_TAB,      u"Tab"},
    {VK_LEFT,     u"\u2190"},
    {VK_UP,       u"\u2191"},
    {VK_RIGHT,    u"\u2192"},
    {VK_DOWN,     u"\u2193"},
    {VK_TTALK,    u"Talk"},
    {VK_DELETE,   u"Delete"},
    {VK_HOME,     u"Home"},
    {VK_END,      u"End"},
    {VK_ADD,      u"+"},
    {VK_SUBTRACT, u"-"},
    {VK_MULTIPLY, u"*"},
    {VK_DIVIDE,   u"/"},
};
// clang-format on

void append(WCHAR *out, size_t cells, const WCHAR *text)
{
    size_t n = wide_length(out);
    while (*text && n + 1 < cells)
        out[n++] = *text++;
    out[n] = 0;
}

}  // namespace

void desktop_key_name(UINT key, WCHAR *out, size_t cells)
{
    out[0] = 0;
    for (const KeyName &k : key_names) {
        if (k.key == key) {
            append(out, cells, k.name);
            return;
        }
    }
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        WCHAR one[2] = {(WCHAR)key, 0};
        append(out, cells, one);
        return;
    }
    append(out, cells,
           translated_text(u"\u043A\u043B\u0430\u0432\u0438\u0448\u0430"));  // "клавиша"
}

namespace {

void set_refused(const WCHAR *name)
{
    refused_text[0] = 0;
    append(refused_text, sizeof refused_text / sizeof *refused_text, name);
    append(refused_text, sizeof refused_text / sizeof *refused_text,
           translated_text(refused_words));
}

// The pending operand as the display would show it, without touching the line.
void pending_text(WCHAR *out, size_t cells)
{
    EntryLine saved;
    std::memcpy(saved, calc_state.entry_line, sizeof saved);
    format_value(calc_state.stored_operand);
    append(out, cells, calc_state.entry_line);
    std::memcpy(calc_state.entry_line, saved, sizeof saved);
    WCHAR op[3] = {u' ', calc_state.pending_operator, 0};
    append(out, cells, op);
}

// "≈ 6.62607015e-34": the value held, in 15 significant digits, when those
// say more than the display does (a constant that shows 0 at the precision, a
// result cut to the precision or to the integer of Hex). Digits beyond the
// 15th are the binary fraction's noise (sin 30° is 0.49999999999999994), so a
// value whose 15 digits read as the display is shown in full already. Nothing
// while a number is typed or an operation waits: the line is then the input.
void value_held_text(WCHAR *out, size_t cells)
{
    const double held = calc_state.current_value;
    if (calc_state.entry_state != Fresh || calc_state.operator_pending || !std::isfinite(held))
        return;
    parse_entry_line();  // what the line shows, read back as the calculator would
    const double shown = calc_state.current_value;
    calc_state.current_value = held;
    WCHAR full[32] = u"";
    wide_format(full, sizeof full / sizeof *full, u"%.15g", held);
    if (wide_to_double(full, nullptr) == shown)
        return;
    append(out, cells, u"\u2248 ");  // "≈ "
    append(out, cells, full);
}

// What a keypad key does now: the operation of the layer, or what it types.
void key_meaning(int index, WCHAR *out, size_t cells)
{
    int layer = calc_state.keypad_layer;
    if (layer >= 1 && layer <= key_map_layers) {
        const WCHAR *label = operation_label(skin.key_map[(layer - 1) * key_map_keys + index]);
        append(out, cells, *label ? label : u"\u2014");
        return;
    }
    UINT key = phone_keys[index];
    Representation rep = options.representation;
    if (key == VK_TSTAR)
        append(out, cells,
               rep == Hex || rep == Binary
                   ? u"\u2014"
                   : translated_text(u"\u0442\u043E\u0447\u043A\u0430"));  // "точка"
    else if (key == VK_TPOUND)
        append(out, cells, rep == Hex ? u"A\u2026F" : rep == Binary ? u"\u2014" : u"e");
    else if (rep == Binary && key > '1')
        append(out, cells, u"\u2014");
    else {
        WCHAR digit[2] = {(WCHAR)key, 0};
        append(out, cells, translated_text(u"\u0446\u0438\u0444\u0440\u0430 "));  // "цифра "
        append(out, cells, digit);
    }
}

struct FixedHelp {
    UINT key;
    const WCHAR *text;
};

// The keys around the keypad, which do the same on every layer.
// clang-format off
const FixedHelp fixed_help[] = {
    {VK_TSOFT1,  TRANSLATABLE(u"\u041B\u0435\u0432\u0430\u044F \u0441\u043E\u0444\u0442-\u043A\u043B\u0430\u0432\u0438\u0448\u0430: "
                 u"\u00AB\u0424\u0443\u043D\u043A\u0446\u0438\u0438\u00BB")},    // Левая софт-клавиша: «Функции»
    {VK_TSOFT2,  TRANSLATABLE(u"\u041F\u0440\u0430\u0432\u0430\u044F \u0441\u043E\u0444\u0442-\u043A\u043B\u0430\u0432\u0438\u0448\u0430: "
                 u"\u00AB\u041D\u0430\u0441\u0442\u0440\u043E\u0439\u043A\u0438\u00BB")},  // Правая софт-клавиша: «Настройки»
    {VK_TTALK,   TRANSLATABLE(u"Talk: \u0441\u043D\u044F\u0442\u044C \u0441\u043B\u043E\u0439")},           // Talk: снять слой
    {VK_TBACK,   TRANSLATABLE(u"Back: \u0441\u0442\u0435\u0440\u0435\u0442\u044C \u0437\u043D\u0430\u043A")},  // Back: стереть знак
    {VK_TACTION, TRANSLATABLE(u"Enter: \u0432\u044B\u0447\u0438\u0441\u043B\u0438\u0442\u044C")},       // Enter: вычислить
};
// clang-format on

// "слой ←: ln lg log" - what the layer a navigation key selects holds first.
void layer_help(int layer, WCHAR *out, size_t cells)
{
    append(out, cells, translated_text(u"\u0441\u043B\u043E\u0439 "));  // "слой "
    append(out, cells, layer_arrows[layer]);
    append(out, cells, u":");
    for (int i = 0; i < 3; ++i) {
        const WCHAR *label = operation_label(skin.key_map[(layer - 1) * key_map_keys + i]);
        if (!*label)
            continue;
        append(out, cells, u" ");
        append(out, cells, label);
    }
    append(out, cells, u" \u2026");
}

void update_key_help()
{
    HelpSource now = {1, calc_state.keypad_layer, options.representation, {}};
    std::memcpy(now.key_map, skin.key_map, sizeof now.key_map);
    if (std::memcmp(&now, &help_source, sizeof now) == 0)
        return;  // a typed digit changes none of it
    help_source = now;
    for (const FixedHelp &h : fixed_help)
        set_desktop_key_help(h.key, translated_text(h.text));
    for (int layer = 1; layer <= key_map_layers; ++layer) {
        WCHAR help[help_cells] = u"";
        layer_help(layer, help, help_cells);
        set_desktop_key_help((UINT)(VK_LEFT + layer - 1), help);
    }
    for (int i = 0; i < key_map_keys; ++i) {
        WCHAR help[help_cells] = u"";
        WCHAR name[2] = {(WCHAR)phone_keys[i], 0};
        if (phone_keys[i] == VK_TSTAR)
            name[0] = u'*';
        if (phone_keys[i] == VK_TPOUND)
            name[0] = u'#';
        append(help, help_cells,
               translated_text(u"\u041A\u043B\u0430\u0432\u0438\u0448\u0430 "));  // "Клавиша "
        append(help, help_cells, name);
        if (calc_state.keypad_layer >= 1 && calc_state.keypad_layer <= key_map_layers) {
            append(help, help_cells, translated_text(u", \u0441\u043B\u043E\u0439 "));  // ", слой "
            append(help, help_cells, layer_arrows[calc_state.keypad_layer]);
        }
        append(help, help_cells, u": ");
        key_meaning(i, help + wide_length(help), help_cells - wide_length(help));
        set_desktop_key_help(phone_keys[i], help);
    }
}

}  // namespace

int nothing_changed_since(const CalcSnapshot &before)
{
    return calc_unchanged_since(before) && before.state.keypad_layer == calc_state.keypad_layer;
}

void note_refused_key(UINT key)
{
    WCHAR name[16];
    desktop_key_name(key, name, sizeof name / sizeof *name);
    set_refused(name);
}

void desktop_char_name(WCHAR ch, WCHAR *out, size_t cells)
{
    WCHAR name[4] = {u'\u00AB', ch, u'\u00BB', 0};  // «x»
    out[0] = 0;
    append(out, cells, name);
}

void note_refused_char(WCHAR ch)
{
    WCHAR name[4];
    desktop_char_name(ch, name, 4);
    set_refused(name);
}

void note_refused(const WCHAR *words)
{
    refused_text[0] = 0;
    append(refused_text, sizeof refused_text / sizeof *refused_text, words);
}

void note_key_accepted() { refused_text[0] = 0; }

void update_desktop_frame()
{
    WCHAR status[status_cells] = u"";
    if (calc_state.operator_pending && calc_state.pending_operator)
        pending_text(status, status_cells);
    int layer = calc_state.keypad_layer;
    if (layer >= 1 && layer <= key_map_layers) {
        if (status[0])
            append(status, status_cells, u"   ");
        append(status, status_cells, translated_text(u"\u0441\u043B\u043E\u0439 "));  // "слой "
        append(status, status_cells, layer_arrows[layer]);
    }
    if (refused_text[0]) {
        if (status[0])
            append(status, status_cells, u"   ");
        append(status, status_cells, refused_text);
    }
    WCHAR held[40] = u"";
    value_held_text(held, sizeof held / sizeof *held);
    if (held[0]) {
        if (status[0])
            append(status, status_cells, u"   ");
        append(status, status_cells, held);
    }
    set_desktop_status(status);
    set_desktop_unused_key_text(
        translated_text(refused_words));  // a PC key that presses nothing says the same
    update_key_help();
}
