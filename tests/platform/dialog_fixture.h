// Running a modal dialog from a test: whenever the dialog's loop would wait,
// the next step of a script looks at the dialog and presses keys.
#pragma once

#include <functional>
#include <vector>

#include "control_fixture.h"

// The dialog being run (set by the test's dialog procedures at WM_INITDIALOG).
inline HWND &current_dialog()
{
    static HWND dialog = nullptr;
    return dialog;
}

using DialogStep = std::function<void()>;

// Runs the dialog that start opens (and returns its result), with the
// script's steps one at a time as the dialog becomes idle; a step that
// injects no input ends nothing, so the last step must close the dialog.
inline INT_PTR run_dialog_script(const std::function<INT_PTR()> &start,
                                 const std::vector<DialogStep> &steps)
{
    size_t next = 0;
    headless_set_idle_hook([&](uint64_t) {
        if (next >= steps.size())
            return false;
        steps[next++]();
        return true;
    });
    INT_PTR result = start();
    headless_set_idle_hook(nullptr);
    EXPECT_EQ(next, steps.size()) << "the dialog ended before its script did";
    return result;
}

// A dialog from a template in the test, run with a script.
inline INT_PTR run_dialog(const DialogTemplate &dialog, HWND owner, DLGPROC proc, LPARAM param,
                          std::vector<DialogStep> steps)
{
    return run_dialog_script(
        [&] { return DialogBoxIndirectParamW(nullptr, &dialog, owner, proc, param); }, steps);
}

// A step that presses keys.
inline DialogStep keys(std::vector<unsigned> vks)
{
    return [vks] {
        for (unsigned vk : vks)
            headless_key_press(vk);
    };
}

inline int focused_id() { return GetDlgCtrlID(GetFocus()); }
