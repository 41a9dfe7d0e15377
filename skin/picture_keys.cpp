// Where the twelve phone keys are on the keypad picture, for a pointer that
// presses them: the built-in pictures' drawn key outlines (an ellipse in each
// cell of a 3 x 4 grid), a skin file's picture as that grid itself.
#include "skin/skin.h"

namespace {

const int key_columns = 3;
const int key_rows = 4;
// every keypad picture is drawn as wide as the screen
const double picture_width = GetSystemMetrics(SM_CXSCREEN);
const double builtin_height = 153;   // the built-in pictures' height
const double outline_inset_x = 1.5;  // the outline's half axes are the half cell less these
const double outline_inset_y = 1.0;

}  // namespace

int picture_key_at(int x, int y, int client_bottom)
{
    if (keypad_top <= 0 || y < keypad_top || y >= client_bottom || x < 0)
        return -1;
    double width = picture_width;
    double height = client_bottom - keypad_top;
    if (x >= width)
        return -1;
    double cell_w = width / key_columns, cell_h = height / key_rows;
    int column = (int)(x / cell_w), row = (int)((y - keypad_top) / cell_h);
    if (column >= key_columns || row >= key_rows)
        return -1;
    if (skin.use_builtin_pictures) {
        // the pixel's centre inside the ellipse its cell draws
        double px = x + 0.5 - (column + 0.5) * cell_w;
        double py = y - keypad_top + 0.5 - (row + 0.5) * cell_h;
        double rx = cell_w / 2 - outline_inset_x,
               ry = builtin_height / key_rows / 2 - outline_inset_y;
        if ((px * px) / (rx * rx) + (py * py) / (ry * ry) > 1)
            return -1;
    }
    return row * key_columns + column;
}
