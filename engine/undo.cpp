// The undo and redo stacks: a ring of the last undo_depth states before a
// change, and the states undone, newest last. A selected layer is no step of
// its own: it is a mode of the keypad, cleared when a state comes back.
#include "engine/undo.h"

#include <cstring>

#include "engine/engine.h"

namespace {

struct UndoStep {
    CalcSnapshot before;
    WCHAR what[undo_name_cells];
};

struct UndoStack {
    UndoStep steps[undo_depth];
    int first;  // the oldest, in the ring
    int count;
};

UndoStack undone_from;  // steps to undo
UndoStack redone_from;  // steps undone, to redo
CalcSnapshot began;     // the state when the key began
int begun = 0;

void reset_undo()
{
    undone_from.first = undone_from.count = 0;
    redone_from.first = redone_from.count = 0;
    begun = 0;
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_undo);

void push(UndoStack &stack, const CalcSnapshot &before, const WCHAR *what)
{
    if (stack.count == undo_depth) {  // the oldest step makes room
        stack.first = (stack.first + 1) % undo_depth;
        --stack.count;
    }
    UndoStep &step = stack.steps[(stack.first + stack.count++) % undo_depth];
    step.before = before;
    wide_copy(step.what, undo_name_cells, what ? what : u"");
}

UndoStep *pop(UndoStack &stack)
{
    if (stack.count == 0)
        return nullptr;
    return &stack.steps[(stack.first + --stack.count) % undo_depth];
}

void restore(const CalcSnapshot &snapshot)
{
    // through the setters, so that the menus' check marks follow
    set_representation(snapshot.representation);
    set_angle_unit(snapshot.angle_unit);
    calc_state = snapshot.state;
    calc_state.keypad_layer = 0;
}

// Undo and redo are the same move between the two stacks.
int move_step(UndoStack &from, UndoStack &to, WCHAR *what, size_t cells)
{
    UndoStep *step = pop(from);
    if (!step)
        return 0;
    CalcSnapshot now = take_calc_snapshot();
    wide_copy(what, cells, step->what);
    push(to, now, step->what);
    restore(step->before);
    began = take_calc_snapshot();  // the undo key itself is no step
    return 1;
}

// Bit for bit, so that -0 and a NaN are told as they are.
int same_number(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

CalcSnapshot take_calc_snapshot()
{
    CalcSnapshot s;
    std::memcpy(&s.state, &calc_state, sizeof s.state);
    s.representation = options.representation;
    s.angle_unit = options.angle_unit;
    return s;
}

// Field by field: what lies past the line's end or between the fields is no change.
int calc_unchanged_since(const CalcSnapshot &before)
{
    const CalcState &was = before.state, &now = calc_state;
    return wide_compare(was.entry_line, now.entry_line) == 0 &&
           same_number(was.current_value, now.current_value) &&
           same_number(was.stored_operand, now.stored_operand) &&
           same_number(was.memory_value, now.memory_value) &&
           was.pending_operator == now.pending_operator &&
           was.operator_pending == now.operator_pending && was.entry_state == now.entry_state &&
           before.representation == options.representation &&
           before.angle_unit == options.angle_unit;
}

void undo_begin()
{
    began = take_calc_snapshot();
    begun = 1;
}

void undo_end(const WCHAR *what)
{
    if (!begun || calc_unchanged_since(began))
        return;
    begun = 0;
    push(undone_from, began, what);
    redone_from.count = 0;
}

int undo_step(WCHAR *what, size_t cells)
{
    return move_step(undone_from, redone_from, what, cells);
}

int redo_step(WCHAR *what, size_t cells)
{
    return move_step(redone_from, undone_from, what, cells);
}
