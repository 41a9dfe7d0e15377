// The tape's lines, made from the engine's reports (engine/calc_report.h) as
// the display showed each value.

#include "app/tape.h"

#include "app/clipboard.h"
#include "app/tape_file.h"
#include "engine/engine.h"
#include "engine/trig.h"

namespace {

struct TapeLine {
    WCHAR text[tape_line_cells];
    EntryLine result;
};

// A ring: the newest line replaces the oldest once the tape is full.
TapeLine tape_lines[tape_line_limit];
int tape_first = 0, tape_count = 0;

// What the angle unit adds to an angle: nothing for radians.
const WCHAR *angle_mark()
{
    switch (options.angle_unit) {
    case Degree: return u"\u00B0";
    case Grad: return u" grad";
    default: return u"";
    }
}

int takes_angle(int op) { return op >= OpSin && op <= OpCotan; }
int gives_angle(int op) { return op >= OpArcsin && op <= OpArccotan; }

// The binary operators as the tape spells them.
const WCHAR *operator_text(WCHAR op)
{
    switch (op) {
    case u'x': return u"xor";
    case u'm': return u"mod";
    case u'<': return u"<<";
    case u'>': return u">>";
    default: return nullptr;
    }
}

void function_text(const CalcReport &r, WCHAR *out, int cells)
{
    const WCHAR *pattern = OperationTable[r.operation].tape;
    WCHAR operand[entry_line_cells + 8];
    wide_format(operand, entry_line_cells + 8, u"%s%s", r.first_text,
                takes_angle(r.operation) ? angle_mark() : u"");
    if (r.operation == OpPercent)  // A × B %: the value held and the percentage
        wide_format(out, cells, pattern, r.second_text, operand);
    else
        wide_format(out, cells, pattern, operand);
}

void add_report(const CalcReport &r)
{
    WCHAR left[tape_line_cells];
    switch (r.kind) {
    case CalcBinary: {
        WCHAR op[2] = {r.op, 0};
        const WCHAR *spelled = operator_text(r.op);
        wide_format(left, tape_line_cells, u"%s %s %s", r.first_text, spelled ? spelled : op,
                    r.second_text);
        break;
    }
    case CalcFunction: function_text(r, left, tape_line_cells); break;
    case CalcConstant: wide_copy(left, tape_line_cells, r.name); break;
    case CalcConversion: wide_format(left, tape_line_cells, u"%s %s", r.first_text, r.name); break;
    }
    WCHAR text[tape_line_cells];
    const WCHAR *mark = r.kind == CalcFunction && gives_angle(r.operation) ? angle_mark() : u"";
    wide_format(text, tape_line_cells, u"%s = %s%s", left, r.result_text, mark);
    add_tape_line(text, r.result_text);
    note_tape_line_added();
}

}  // namespace

[[maybe_unused]] const bool tape_hears_the_engine = (calc_reporter = add_report, true);

void add_tape_line(const WCHAR *text, const WCHAR *result)
{
    TapeLine &line = tape_lines[(tape_first + tape_count) % tape_line_limit];
    if (tape_count == tape_line_limit)
        tape_first = (tape_first + 1) % tape_line_limit;
    else
        ++tape_count;
    wide_copy(line.text, tape_line_cells, text);
    wide_copy(line.result, entry_line_cells, result);
    add_desktop_tape_line(line.text);
}

static void forget_tape() { tape_first = tape_count = 0; }
[[maybe_unused]] static const int reset_added = add_reset_hook(forget_tape);

void clear_tape()
{
    forget_tape();
    clear_desktop_tape();
    save_tape();  // emptied on purpose: gone at the next start too
}

int take_tape_result(int i) { return i >= 0 && i < tape_count ? paste_text(tape_result(i)) : 1; }

int tape_line_count() { return tape_count; }

const WCHAR *tape_line(int i)
{
    return i >= 0 && i < tape_count ? tape_lines[(tape_first + i) % tape_line_limit].text : u"";
}

const WCHAR *tape_result(int i)
{
    return i >= 0 && i < tape_count ? tape_lines[(tape_first + i) % tape_line_limit].result : u"";
}
