// Windows and window classes: creation and destruction, the long slots, text,
// geometry, focus and activation, and finding windows (also another process's).
// Not imitated: non-client areas (a window is all client area), extra class and
// window bytes, WM_NCCREATE/WM_NCDESTROY, window regions.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/reset_hook.h"
#include "platform/screen_geometry.h"
#include "platform/user/icon.h"
#include "platform/user/message.h"
#include "platform/user/queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"
#include "platform/utf.h"

// Keeps the program's windows as records in one map keyed by handle, with a separate bottom-to-top
// list for the z-order of top-level windows. Creation looks up a class, builds the record, then
// sends the creation messages; destruction sends its messages down the tree first and frees the
// records afterwards. Activation and focus are two shared handles that call into each other:
// focusing a window activates its root, and the default answer to activation sets the focus. A
// message handler may destroy windows, so a record pointer fetched before a SendMessageW call must
// be looked up again after it.
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define WA_INACTIVE 0
#define WA_ACTIVE 1

namespace {

// What RegisterClassW stores. Windows copy the fields they need at creation and hold no pointer to
// this, so the vector may move or erase entries while windows exist.
struct WindowClass {
    std::u16string name;
    WNDCLASSW wc;  // lpszClassName and lpszMenuName are not kept
    ATOM atom;
};

std::vector<WindowClass> classes;
// The real system numbers registered classes from 0xC000 to 0xFFFF and reuses
// the numbers of unregistered ones; 0 is the failure result, never a class.
const ATOM first_atom = 0xC000;
// 0x10000 - 0xC000 gives 0x4000, so 16384 classes can be registered at once.
const unsigned atom_count = 0x10000 - first_atom;
// Where free_atom looks next. It moves on past each number it tries, so the number of an
// unregistered class comes up again only after the counter has gone round.
ATOM next_atom = first_atom;

// Owns the records. Each sits behind its own pointer, so a WindowObject stays at its address when
// the map grows and goes away when free_window erases it.
std::unordered_map<HWND, std::unique_ptr<WindowObject>> windows;
std::vector<HWND> top_level;  // z-order, bottom first
// Handles are never reused, so a stale handle stays invalid. Multiples of 16
// keep the low bit free for SetForegroundWindow's flag.
uintptr_t next_handle = 0x10010;
// May be a child window, while active_window is a top-level one, because SetActiveWindow reduces
// its argument to the root.
HWND focus_window = nullptr;
HWND active_window = nullptr;

// Handles that stand for top-level windows of another process, by class.
std::unordered_map<std::string, HWND> other_by_class;
// The way back from such a handle to its class name, which is what the host needs to raise the
// window. FindWindowW fills both maps together.
std::unordered_map<HWND, std::string> other_windows;
uintptr_t next_other_handle = 0x7F000010;

// Folds the letters a to z; other characters, accented or Cyrillic ones included, compare exactly.
char16_t fold(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool same_name(std::u16string_view a, std::u16string_view b)  // class names ignore case
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// Accepts a name or an atom packed into the pointer. The result points into classes, so it does
// not survive a registration or an unregistration.
WindowClass *find_class(LPCWSTR name)
{
    for (WindowClass &c : classes) {
        if (IS_INTRESOURCE(name) ? c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                                 : same_name(c.name, name))
            return &c;
    }
    return nullptr;
}

// The next number no registered class holds, or 0 when every one is taken.
ATOM free_atom()
{
    for (unsigned tried = 0; tried < atom_count; ++tried) {
        ATOM atom = next_atom;
        // The counter moves before the number is tested, so two calls in a row do not offer the
        // same one. After 0xFFFF it wraps to 0xC000, not to 0.
        next_atom = next_atom == 0xFFFF ? first_atom : static_cast<ATOM>(next_atom + 1);
        if (!find_class(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(atom))))
            return atom;
    }
    return 0;
}

// Lookup for the API calls that must report a bad handle. Internal code uses window_object, which
// leaves the last error alone.
WindowObject *checked(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// A live window and somewhere to put its rectangle; else null, with the error set.
WindowObject *checked_rect_call(HWND window, const RECT *rect)
{
    WindowObject *w = checked(window);
    if (w && !rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return w;
}

bool is_child(const WindowObject *w) { return (w->style & WS_CHILD) != 0; }

// False when nothing has the focus. A window owned by this one does not count as inside it, since
// the walk upward stops at a top-level window.
bool focus_inside(HWND window) { return focus_window && is_window_or_child(window, focus_window); }

// Puts window on top of the z-order, then the windows it owns above it: owned
// windows (dialogs) always stay in front of their owner.
void raise_window(HWND window)
{
    auto it = std::find(top_level.begin(), top_level.end(), window);
    if (it == top_level.end())
        return;
    top_level.erase(it);
    top_level.push_back(window);
    // Collected before raising, because each raise reorders top_level. Going bottom first keeps
    // the owned windows in their order: with B and C owned by A, raising A in {B, C, A, D} gives
    // {B, C, D, A}, then {C, D, A, B}, then {D, A, B, C}.
    std::vector<HWND> owned;
    for (HWND h : top_level)
        if (h != window && window_object(h) && window_object(h)->owner == window)
            owned.push_back(h);
    for (HWND h : owned)
        raise_window(h);
    screen_changed();
}

// Tells the host whether a top-level window of this class exists. A hidden window counts too; one
// being destroyed does not, so the call is right both after creation and after destruction.
void publish_class(const std::u16string &class_name)
{
    bool shown = false;
    for (HWND h : top_level) {
        WindowObject *w = window_object(h);
        if (w && !w->destroying && same_name(w->class_name, class_name))
            shown = true;
    }
    host().publish_window_class(utf8_from_wide(class_name), shown);
}

// The program's main window: the first unowned top-level window made (handles
// grow), so that a message box without owner does not retitle the desktop window.
bool is_main_window(HWND window)
{
    for (HWND h : top_level) {
        WindowObject *o = window_object(h);
        if (o && !o->owner && h < window)
            return false;
    }
    return true;
}

// Any top-level window marks the title strip as changed, but just the main window passes its text
// to the host's own window.
void show_title(WindowObject *w)
{
    if (is_child(w))
        return;
    screen_strip_changed(true);
    if (!w->owner && is_main_window(w->handle))
        host().set_title(utf8_from_wide(w->text));
}

// The main window's class icon is the desktop window's.
void show_icon(WindowObject *w, HICON icon)
{
    HMODULE module;
    WORD group_id;
    // icon_resource comes last in the condition because it fills module and group_id, which have
    // no value unless it succeeds.
    if (!w->owner && is_main_window(w->handle) && icon_resource(icon, &module, &group_id))
        host().set_icon(module, group_id);
}

// After the active window went away: its owner, else the topmost visible window.
void activate_next(HWND owner)
{
    WindowObject *o = window_object(owner);
    if (o && !o->destroying && (o->style & WS_VISIBLE)) {
        SetActiveWindow(owner);
        return;
    }
    for (auto it = top_level.rbegin(); it != top_level.rend(); ++it) {
        WindowObject *w = window_object(*it);
        if (w && !w->destroying && (w->style & WS_VISIBLE)) {
            SetActiveWindow(*it);
            return;
        }
    }
}

void send_destroy(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w)
        return;
    // Set before the message, so a handler that calls DestroyWindow on this window gets TRUE back
    // at once instead of starting a second destruction.
    w->destroying = true;
    SendMessageW(window, WM_DESTROY, 0, 0);  // the parent hears it first, then its children
    w = window_object(window);
    if (!w)
        return;
    // A copy, since a child's handler can destroy siblings and change the list. A handle that died
    // meanwhile is skipped by the lookup at the top.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        send_destroy(child);
}

// Removes the records without sending anything, children before the parent. It runs after
// send_destroy, so that handlers of WM_DESTROY can still use the handles.
void free_window(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w)
        return;
    // Each child erases itself from this window's list as it is freed, so the loop needs its own
    // copy.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        free_window(child);
    kill_window_timers(window);
    if (focus_window == window)
        focus_window = nullptr;
    if (WindowObject *p = window_object(w->parent))
        std::erase(p->children, window);
    std::erase(top_level, window);
    windows.erase(window);
}

// Turns the requested position into a rectangle. For a top-level window a default x or width
// replaces the whole request, y and height included.
void place(WindowObject *w, const CREATESTRUCTW &cs)
{
    if (!is_child(w) && (cs.x == CW_USEDEFAULT || cs.cx == CW_USEDEFAULT)) {
        w->rect = {0, client_top, screen_width,
                   client_top + client_height};  // the shell gives it the screen
        return;
    }
    // Defaults count as 0 here and negative sizes become 0. A child with default x, y 5, width -3
    // and height 20 gets {0, 5, 0, 25}.
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    int cx = std::max(cs.cx == CW_USEDEFAULT ? 0 : cs.cx, 0);
    int cy = std::max(cs.cy == CW_USEDEFAULT ? 0 : cs.cy, 0);
    w->rect = {x, y, x + cx, y + cy};
}

int width_of(const RECT &r) { return r.right - r.left; }
int height_of(const RECT &r) { return r.bottom - r.top; }

}  // namespace

// ---- the record behind a handle -------------------------------------------

WindowObject *window_object(HWND window)
{
    // Null for a null, unknown or freed handle. A window being destroyed is still found, so
    // callers that care test destroying themselves.
    if (!window)
        return nullptr;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : it->second.get();
}

// Climbs from child to parent until a window without WS_CHILD. Owners are not followed: a dialog
// is its own root.
HWND window_root(HWND window)
{
    WindowObject *w = window_object(window);
    while (w && is_child(w) && window_object(w->parent)) {
        window = w->parent;
        w = window_object(window);
    }
    return w ? window : nullptr;
}

// Adds up the positions of the child levels and leaves out the root's own. A button at (10, 20) in
// a pane at (5, 30) gives (15, 50); a top-level window gives (0, 0).
POINT window_offset_in_root(HWND window)
{
    POINT p{0, 0};
    for (WindowObject *w = window_object(window); w && is_child(w); w = window_object(w->parent)) {
        p.x += w->rect.left;
        p.y += w->rect.top;
    }
    return p;
}

const std::vector<HWND> &top_level_windows() { return top_level; }

HWND topmost_window()
{
    for (auto it = top_level.rbegin(); it != top_level.rend(); ++it) {
        WindowObject *w = window_object(*it);
        if (w && !w->destroying && (w->style & WS_VISIBLE))
            return *it;
    }
    return nullptr;
}

// Searches from the bottom of the z-order and accepts hidden windows, unlike topmost_window.
HWND first_unowned_window()
{
    for (HWND h : top_level) {
        WindowObject *w = window_object(h);
        if (w && !w->destroying && !w->owner)
            return h;
    }
    return nullptr;
}

bool window_is_shown(HWND window)
{
    WindowObject *w = window_object(window);
    if (!w)
        return false;
    for (; w; w = is_child(w) ? window_object(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE))
            return false;
    return true;
}

bool is_window_or_child(HWND ancestor, HWND window)
{
    // The lookup comes before the comparison, so a dead or null window is inside nothing, not even
    // itself.
    for (WindowObject *w = window_object(window); w; w = window_object(w->parent)) {
        if (window == ancestor)
            return true;
        if (!is_child(w))
            return false;
        window = w->parent;
    }
    return false;
}

// Drops the records without sending WM_DESTROY. The two handle counters are not set back, so a
// handle kept from before the reset does not name a new window.
static void reset_windows()
{
    windows.clear();
    top_level.clear();
    classes.clear();
    next_atom = first_atom;
    focus_window = nullptr;
    active_window = nullptr;
    other_by_class.clear();
    other_windows.clear();
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_windows);

// ---- classes ----------------------------------------------------------------

ATOM RegisterClassW(const WNDCLASSW *wc)
{
    // An atom is refused as a name here, because a new class needs text to be found by.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (find_class(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ATOM atom = free_atom();
    if (!atom) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    WindowClass c{wc->lpszClassName, *wc, atom};
    // The caller's strings may not outlive the call. The name lives on in the copy made above, and
    // the pointers are cleared so that nobody follows them.
    c.wc.lpszClassName = nullptr;
    c.wc.lpszMenuName = nullptr;
    classes.push_back(c);
    return c.atom;
}

// Can be called again and again: a class that already exists counts as success and keeps the
// procedure it was registered with.
bool ensure_layer_class(const char16_t *class_name, WNDPROC proc)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = class_name;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BOOL UnregisterClassW(LPCWSTR class_name, HINSTANCE)
{
    WindowClass *c = class_name ? find_class(class_name) : nullptr;
    if (!c) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // Windows remember their class by name, so the search for users of the class compares names.
    // One window, hidden or a child, is enough to refuse.
    for (auto &[handle, w] : windows) {
        if (same_name(w->class_name, c->name)) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    // c points into the vector, so its distance from data() is the index to erase.
    classes.erase(classes.begin() + (c - classes.data()));
    return TRUE;
}

// ---- creation and destruction -----------------------------------------------

HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param)
{
    if (!class_name) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    auto w = std::make_unique<WindowObject>();
    HICON class_icon = nullptr;
    // Registered classes are looked up before the built-in controls, so a program's class with a
    // control's name takes its place.
    if (WindowClass *c = find_class(class_name)) {
        class_icon = c->wc.hIcon;
        w->class_name = c->name;
        w->proc = c->wc.lpfnWndProc;
        w->class_style = c->wc.style;
        w->background = c->wc.hbrBackground;
    } else if (!IS_INTRESOURCE(class_name)) {
        w->class_name = class_name;
        w->proc = builtin_control_proc(w->class_name);
    }
    if (!w->proc) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    if (child && !window_object(parent)) {
        // A child without a parent and a child with a dead parent fail with different errors.
        SetLastError(parent ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (!child && parent && !window_object(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }

    HWND handle = reinterpret_cast<HWND>(next_handle);
    next_handle += 0x10;
    w->handle = handle;
    w->instance = instance;
    w->style = style & ~WS_VISIBLE;  // shown below, once it exists
    w->ex_style = ex_style;
    w->text = window_name ? window_name : u"";
    CREATESTRUCTW cs{
        param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
        window_name, class_name, ex_style};
    place(w.get(), cs);
    if (child) {
        w->parent = parent;
        // For a child the menu argument carries the control's id, as in the Windows API.
        w->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
        window_object(parent)->children.push_back(handle);
    } else {
        // The owner is always a top-level window: a dialog created with a button as parent belongs
        // to the window the button is in.
        w->owner = window_root(parent);
        w->surface = std::make_unique<Surface>();
        w->surface->resize(width_of(w->rect), height_of(w->rect));
        top_level.insert(top_level.begin(), handle);  // behind the others until shown
    }
    // Copied now because w is moved into the map below, and handlers may free the record before
    // these values are used.
    RECT rect = w->rect;
    std::u16string registered = w->class_name;
    windows[handle] = std::move(w);
    if (!child) {
        show_title(window_object(handle));
        show_icon(window_object(handle), class_icon);
    }

    // WM_CREATE sees the rectangle chosen by place, not CW_USEDEFAULT or a negative size.
    cs.x = rect.left, cs.y = rect.top, cs.cx = width_of(rect), cs.cy = height_of(rect);
    LRESULT created = SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (!window_object(handle))
        return nullptr;  // destroyed while it was being made
    if (created == -1) {
        DestroyWindow(handle);
        // Set after DestroyWindow, whose handlers may change the last error.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SendMessageW(handle, WM_SIZE, 0, MAKELPARAM(width_of(rect), height_of(rect)));
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    if (!child)
        publish_class(registered);
    // The record was stored without WS_VISIBLE, so ShowWindow sees a hidden window and goes
    // through the full showing: WM_SHOWWINDOW, invalidation and activation.
    if ((style & WS_VISIBLE) && window_object(handle))
        ShowWindow(handle, SW_SHOW);
    return window_object(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    WindowObject *w = checked(window);
    if (!w)
        return FALSE;
    if (w->destroying)
        return TRUE;  // already on its way out
    // Set before the owned windows go, so their handlers cannot start this destruction again, and
    // activate_next and topmost_window pass this window over.
    w->destroying = true;
    bool child = is_child(w);
    // Relations and class name are copied because they are needed after free_window has deleted
    // the record.
    HWND parent = w->parent;
    HWND owner = w->owner;
    std::u16string class_name = w->class_name;

    std::vector<HWND> owned;
    for (HWND h : top_level)
        if (window_object(h) && window_object(h)->owner == window)
            owned.push_back(h);
    for (HWND h : owned)
        DestroyWindow(h);  // owned windows go first, as on the real system

    w = window_object(window);
    // Must come before WS_VISIBLE is cleared, as window_is_shown reads that bit and would
    // otherwise report nothing to uncover.
    if (child && window_is_shown(window))
        invalidate_area(parent, w->rect, true);  // uncover what it hid
    w->style &= ~WS_VISIBLE;
    // The focus leaves while the record still exists, so WM_KILLFOCUS reaches the window or its
    // child before WM_DESTROY. A parent that is itself being destroyed does not receive it.
    if (focus_inside(window)) {
        WindowObject *p = window_object(parent);
        SetFocus(child && p && !p->destroying ? parent : nullptr);
    }
    send_destroy(window);
    // Read after the WM_DESTROY handlers, which may have activated another window; that choice is
    // then kept.
    bool was_active = active_window == window;
    free_window(window);
    if (focus_window && !window_object(focus_window))
        focus_window = nullptr;
    if (!child) {
        if (was_active) {
            active_window = nullptr;
            activate_next(owner);
        }
        publish_class(class_name);
    }
    screen_changed();
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    // Handles from FindWindowW for another process count as windows here, though calls that go
    // through checked refuse them.
    return window_object(window) || other_windows.count(window) ? TRUE : FALSE;
}

// ---- procedures -------------------------------------------------------------

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    WindowObject *w = window_object(window);
    if (!w)
        return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETTEXT:
        w->text = lparam ? reinterpret_cast<LPCWSTR>(lparam) : u"";
        show_title(w);
        return TRUE;
    case WM_GETTEXT: {
        if (!lparam || wparam == 0)
            return 0;
        // wparam counts the terminator. "Hello" with a buffer of 4 copies min(5, 3) = 3
        // characters, writes the 0 at index 3 and returns 3. The test for 0 above keeps wparam - 1
        // from wrapping.
        size_t n = std::min<size_t>(w->text.size(), wparam - 1);
        LPWSTR out = reinterpret_cast<LPWSTR>(lparam);
        std::copy_n(w->text.data(), n, out);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {  // validates, so that an unhandled paint is not asked for again
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        if (!w->background)
            return 0;
        erase_background(window);
        return 1;
    case WM_ACTIVATE:
        // A window whose handler has already focused one of its controls keeps that focus.
        // SetFocus does not activate again, because active_window is set before this message is
        // sent.
        if (LOWORD(wparam) != WA_INACTIVE && !focus_inside(window))
            SetFocus(window);
        return 0;
    default: return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    return proc ? proc(window, message, wparam, lparam) : 0;
}

// ---- visibility, state and geometry ------------------------------------------

BOOL ShowWindow(HWND window, int command)
{
    WindowObject *w = checked(window);
    if (!w)
        return FALSE;
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was_visible)
            return FALSE;
        SendMessageW(window, WM_SHOWWINDOW, FALSE, 0);
        if (!(w = window_object(window)))
            return TRUE;
        // The parent's area is invalidated while the window still counts as shown.
        if (is_child(w) && window_is_shown(window))
            invalidate_area(w->parent, w->rect, true);
        w->style &= ~WS_VISIBLE;
        if (focus_inside(window))  // the real system hands the focus back to the parent
            SetFocus(is_child(w) ? w->parent : nullptr);
        if (!(w = window_object(window)))  // its WM_KILLFOCUS may have destroyed it
            return TRUE;
        if (!is_child(w) && active_window == window) {
            // Cleared first, so the hidden window gets no WM_ACTIVATE when the next one takes
            // over.
            active_window = nullptr;
            activate_next(w->owner);
        }
        screen_changed();
        return TRUE;
    }
    if (!was_visible) {
        SendMessageW(window, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = window_object(window)))
            return FALSE;
        w->style |= WS_VISIBLE;
        // A child shown inside a hidden parent is not invalidated now; showing the parent later
        // covers its visible children.
        if (window_is_shown(window))
            invalidate_window_tree(window, true);
    }
    // Also runs for a window that was already visible, which brings it to the top.
    if (!is_child(w) && command != SW_SHOWNOACTIVATE)
        SetActiveWindow(window);
    screen_changed();
    return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) { return window_is_shown(window) ? TRUE : FALSE; }

BOOL EnableWindow(HWND window, BOOL enable)
{
    WindowObject *w = checked(window);
    if (!w)
        return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // Both sides are 0 or 1, so this holds only on a real change. Enabling a disabled window
    // compares 1 with 0 and sends WM_ENABLE; enabling an enabled one compares 0 with 0 and stays
    // silent.
    if (was_disabled != !enable) {
        if (!enable && focus_inside(window))
            SetFocus(nullptr);
        SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return was_disabled;
}

BOOL IsWindowEnabled(HWND window)
{
    WindowObject *w = checked(window);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return screen_width;
    case SM_CYSCREEN: return screen_height;
    default: return 0;
    }
}

BOOL GetClientRect(HWND window, RECT *rect)
{
    WindowObject *w = checked_rect_call(window, rect);
    if (!w)
        return FALSE;
    *rect = {0, 0, width_of(w->rect), height_of(w->rect)};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT *rect)
{
    WindowObject *w = checked_rect_call(window, rect);
    if (!w)
        return FALSE;
    // A top-level window is its own root with offset (0, 0), so the same sum serves both kinds. A
    // child at offset (15, 50) under a root at (0, 26) starts at (15, 76).
    HWND root = window_root(window);
    POINT offset = window_offset_in_root(window);
    const RECT &r = window_object(root)->rect;
    *rect = {r.left + offset.x, r.top + offset.y, r.left + offset.x + width_of(w->rect),
             r.top + offset.y + height_of(w->rect)};
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    WindowObject *w = checked(window);
    if (!w)
        return FALSE;
    RECT old = w->rect;
    RECT now{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // Taken before the move. A shown child invalidates its old place in the parent here, and its
    // new place once the rectangle is stored.
    bool shown = window_is_shown(window);
    if (is_child(w) && shown && repaint)
        invalidate_area(w->parent, old, true);
    w->rect = now;
    bool resized = width_of(old) != width_of(now) || height_of(old) != height_of(now);
    if (!is_child(w) && resized)
        w->surface->resize(width_of(now), height_of(now));
    // A resized top-level window is repainted even when the caller asked for no repaint.
    if (shown && (repaint || (!is_child(w) && resized)))
        invalidate_window_tree(window, true);  // a new surface has nothing on it yet
    if (!is_child(w))
        screen_changed();
    // Messages follow what changed: a pure move sends just WM_MOVE. Its handler may destroy the
    // window, hence the check before WM_SIZE.
    if (old.left != now.left || old.top != now.top)
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    if (resized && window_object(window))
        SendMessageW(window, WM_SIZE, 0, MAKELPARAM(width_of(now), height_of(now)));
    return TRUE;
}

// ---- text ---------------------------------------------------------------------

BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    if (!checked(window))
        return FALSE;
    // Goes through the window procedure, so a control or subclass can handle its own text. Null
    // text is sent as an empty string.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE
                                                                                            : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int count)
{
    if (!checked(window))
        return 0;
    if (!buffer || count <= 0)
        return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(count),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window)
{
    if (!checked(window))
        return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// ---- finding windows and bringing them forward ------------------------------

HWND FindWindowW(LPCWSTR class_name, LPCWSTR window_name)
{
    // Searches from the top of the z-order down and finds hidden windows too. Class names ignore
    // case, titles must match exactly, and a class given as an atom matches nothing.
    for (auto it = top_level.rbegin(); it != top_level.rend(); ++it) {
        WindowObject *w = window_object(*it);
        if (!w || w->destroying)
            continue;
        if (class_name && (IS_INTRESOURCE(class_name) || !same_name(w->class_name, class_name)))
            continue;
        if (window_name && w->text != window_name)
            continue;
        return *it;
    }
    // Another process is asked about only when the search is by class name alone, since the host
    // call takes just a class.
    if (class_name && !IS_INTRESOURCE(class_name) && !window_name) {
        std::string name = utf8_from_wide(class_name);
        if (host().find_other_window(name)) {
            // The first find creates an empty entry and gives it a handle; later finds of the same
            // spelling return that handle again.
            HWND &h = other_by_class[name];
            if (!h) {
                h = reinterpret_cast<HWND>(next_other_handle);
                next_other_handle += 0x10;
                other_windows[h] = name;
            }
            return h;
        }
    }
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    // The low bit asks for the owned windows to come along; they always do here.
    HWND plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t(1));
    // Looked up before checked, which would reject a handle of another process. The host alone
    // acts on it; this program's active window does not change.
    auto other = other_windows.find(plain);
    if (other != other_windows.end())
        return host().raise_other_window(other->second) ? TRUE : FALSE;
    WindowObject *w = checked(plain);
    if (!w)
        return FALSE;
    HWND root = window_root(plain);
    SetActiveWindow(root);
    host().raise_window();
    return TRUE;
}

HWND GetForegroundWindow() { return active_window; }

HWND SetActiveWindow(HWND window)
{
    HWND previous = active_window;
    if (!window) {
        // Cleared before the message, so a handler asking for the active window already gets null.
        active_window = nullptr;
        if (window_object(previous))
            SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, 0);
        return previous;
    }
    if (!checked(window))
        return nullptr;
    window = window_root(window);
    // Done even when the window is already active, so activating it again still lifts it above the
    // others.
    raise_window(window);
    if (previous == window)
        return previous;
    // Stored before either message, so both handlers see the new state and the default WM_ACTIVATE
    // can set the focus without activating again.
    active_window = window;
    if (window_object(previous))
        SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    // The handler of the window losing activation may have destroyed this one or activated
    // another; the message would then be out of date and is not sent.
    if (window_object(window) && active_window == window)
        SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    return previous;
}

HWND GetActiveWindow() { return active_window; }

// ---- relations and slots ----------------------------------------------------

HWND GetParent(HWND window)
{
    WindowObject *w = checked(window);
    if (!w)
        return nullptr;
    return is_child(w) ? w->parent : w->owner;
}

HWND GetWindow(HWND window, UINT relation)
{
    WindowObject *w = checked(window);
    if (!w)
        return nullptr;
    switch (relation) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER: return is_child(w) ? nullptr : w->owner;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        // Siblings in tab order; top-level windows from the top of the z-order down.
        std::vector<HWND> siblings;
        // The top-level list is reversed, so next means further down. With top_level {A, B, C} the
        // order is C, B, A: next of C is B, and C has no previous.
        if (is_child(w))
            siblings = window_object(w->parent)->children;
        else
            siblings.assign(top_level.rbegin(), top_level.rend());
        auto it = std::find(siblings.begin(), siblings.end(), window);
        if (relation == GW_HWNDNEXT)
            return (it + 1 < siblings.end()) ? *(it + 1) : nullptr;
        return it == siblings.begin() ? nullptr : *(it - 1);
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

LONG_PTR GetWindowLongW(HWND window, int index)
{
    WindowObject *w = checked(window);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->ex_style);
    case GWL_USERDATA: return w->user_data;
    case DWL_MSGRESULT:
    case DWL_DLGPROC:
    // The dialog indexes are byte offsets, so dividing by 4 gives the slot: offset 4 is slot 1.
    case DWL_USER: return w->dialog_slots[index / 4];
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
    }
}

LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value)
{
    WindowObject *w = checked(window);
    if (!w)
        return 0;
    // Read before the switch, as the return value is the old one. A 0 can be a stored value or a
    // failure, and the last error is set only for the failure.
    LONG_PTR previous = GetWindowLongW(window, index);
    switch (index) {
    case GWL_WNDPROC:
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    // Only stores the bits. Changing WS_VISIBLE this way sends no message and invalidates nothing,
    // unlike ShowWindow.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); break;
    case GWL_USERDATA: w->user_data = value; break;
    case DWL_MSGRESULT:
    case DWL_DLGPROC:
    case DWL_USER: w->dialog_slots[index / 4] = value; break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
    }
    return previous;
}

int GetDlgCtrlID(HWND window)
{
    WindowObject *w = checked(window);
    return w && is_child(w) ? w->id : 0;
}

// ---- focus --------------------------------------------------------------------

HWND SetFocus(HWND window)
{
    HWND previous = focus_window;
    if (!window) {
        focus_window = nullptr;
        if (window_object(previous))
            SendMessageW(previous, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    WindowObject *w = checked(window);
    if (!w)
        return nullptr;
    if (focus_window == window)
        return previous;
    HWND root = window_root(window);
    // The default WM_ACTIVATE may focus the root on the way. Moving from window A to a button in B
    // can therefore focus B first and then the button.
    if (root != active_window)
        SetActiveWindow(root);  // focus lives in the active window
    if (!window_object(window))
        return previous;
    // Read again because activation may have moved the focus. The window that has it now gets
    // WM_KILLFOCUS, while the return value stays the holder from before the call.
    HWND losing = focus_window;
    if (losing == window)
        return previous;
    focus_window = window;
    if (window_object(losing))
        SendMessageW(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // A WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed the window, and then
    // WM_SETFOCUS is not sent.
    if (focus_window == window && window_object(window))
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    return previous;
}

HWND GetFocus() { return focus_window; }
