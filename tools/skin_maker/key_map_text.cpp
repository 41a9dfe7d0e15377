// Reading and writing the key-map text, line by line.
#include "tools/skin_maker/key_map_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/skin_maker/operation_names.h"

namespace skin_maker {

namespace {

// layer words in key-map order: byte index = layer * 12 + key
const char *const layer_words[key_map_layers] = {"left", "up", "right", "down"};
// Converts between key-map text and SkinKeys in both directions. parse_key_map_text takes the text
// line by line: a line either begins with a head word (a colour or a layer) or carries on the
// layer still being filled, and the count of keys filled so far decides which. It works on a copy
// of the caller's keys and hands it back only when the whole text is good. format_key_map_text
// writes a layout that the parser accepts, with the key numbers in comment lines.
const char *const key_names[key_map_keys] = {"1", "2", "3", "4", "5", "6",
                                             "7", "8", "9", "*", "0", "#"};

int layer_of(const std::string &word)
{
    for (int i = 0; i < key_map_layers; ++i)
        if (word == layer_words[i])
            return i;
    return -1;
}

}  // namespace

SkinKeys default_skin_keys()
{
    // The map has no initial value of its own, so the loop has to fill all of it; the two colours
    // come from the defaults in SkinKeys.
    SkinKeys keys;
    for (int i = 0; i < key_map_size; ++i)
        keys.map[i] = builtin_key_map[i];
    return keys;
}

bool parse_colour(const std::string &word, uint32_t *colour)
{
    // Testing the digits first keeps out what stoul would accept, such as a sign, a leading space
    // or 0x, and means it cannot throw. Six digits also keep the top byte zero.
    if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    *colour = (uint32_t)std::stoul(word, nullptr, 16);
    return true;
}

std::string format_colour(uint32_t colour)
{
    char text[8];
    // The mask holds the result to six digits, which with the closing zero fit the buffer.
    std::snprintf(text, sizeof text, "%06X", (unsigned)(colour & 0xFFFFFF));
    return text;
}

bool parse_key_map_text(const std::string &text, const std::string &source, SkinKeys *keys,
                        std::string *error)
{
    SkinKeys out = *keys;
    bool seen[key_map_layers + 2] = {};     // the layers, then background and text
    // A full count means that no layer is open, which is why filled starts at key_map_keys and not
    // at 0.
    int layer = -1, filled = key_map_keys;  // the layer being read and its keys so far
    int layer_line = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 1;
    auto fail_at = [&](int at, const std::string &why) {
        *error = source + ":" + std::to_string(at) + ": " + why;
        return false;
    };
    // Used only while a layer is open, so layer is a valid index here. The message points at the
    // line where the layer began, not at the one where the shortage came to light.
    auto short_layer = [&]() {
        return fail_at(layer_line, std::string(layer_words[layer]) + " needs " +
                                       std::to_string(key_map_keys) + " keys, found " +
                                       std::to_string(filled));
    };
    for (; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string &why) { return fail_at(number, why); };
        // Without a '#', find gives npos and substr keeps the whole line. A line that is only a
        // comment ends up without words and is skipped, even in the middle of a layer.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty())
            continue;
        size_t first_key = 0;
        if (filled == key_map_keys) {  // a line of its own, not the rest of a layer
            const std::string &head = words[0];
            int named = layer_of(head);
            // Layers take slots 0 to 3 and the colours the two after them, so one array catches
            // repeats of both kinds.
            int slot = named >= 0             ? named
                       : head == "background" ? key_map_layers
                       : head == "text"       ? key_map_layers + 1
                                              : -1;
            if (slot < 0)
                return fail("unknown word \"" + head +
                            "\" (background, text, left, up, right or down)");
            if (seen[slot])
                return fail(head + " is given twice");
            seen[slot] = true;
            if (named < 0) {
                uint32_t colour;
                if (words.size() != 2 || !parse_colour(words[1], &colour))
                    return fail(head + " needs one colour written RRGGBB");
                (head == "background" ? out.background : out.text) = colour;
                continue;
            }
            layer = named;
            filled = 0;
            layer_line = number;
            first_key = 1;
        } else if (layer_of(words[0]) >= 0 || words[0] == "background" || words[0] == "text") {
            // A head word while keys are still owed means that the open layer ended too soon.
            return short_layer();
        }
        for (size_t i = first_key; i < words.size(); ++i) {
            const std::string &w = words[i];
            // Only surplus words on the line that completes the layer get here; on a later line
            // they would be read as a head word.
            if (filled == key_map_keys)
                return fail(std::string(layer_words[layer]) + " has more than " +
                            std::to_string(key_map_keys) + " keys");
            const char *key = key_names[filled];
            int op = parse_operation(w);
            if (op < 0)
                return fail("unknown operation \"" + w + "\" on key " + key);
            // parse_operation hands back a number as it stands, so the upper bound has to be
            // checked here before the value is narrowed to a byte.
            if (op >= operation_count)
                return fail("operation " + w + " on key " + key + " is above " +
                            std::to_string(operation_count - 1));
            // For example, the fourth key of "right" (layer 2, filled 3) goes to byte 2 * 12 + 3 =
            // 27.
            out.map[layer * key_map_keys + filled++] = (uint8_t)op;
        }
    }
    // The text may also end in the middle of a layer, where no later head word would show it.
    if (filled < key_map_keys)
        return short_layer();
    *keys = out;
    return true;
}

std::string format_key_map_text(const SkinKeys &keys)
{
    const size_t column = 13;   // wide enough for every name but the longest
    const int keys_a_line = 6;  // a layer on two lines, under the key numbers
    auto line_of = [&](std::string head, const std::vector<std::string> &words) {
        head.resize(7, ' ');
        for (size_t i = 0; i < words.size(); ++i) {
            std::string w = words[i];
            // A name that fills the column still gets one space after it, or it would run into the
            // next word. The last word is not padded.
            if (i + 1 < words.size())
                w.resize(std::max(w.size() + 1, column), ' ');
            head += w;
        }
        return head + "\n";
    };
    std::string out = "# keys in phone order:\n";
    for (int half = 0; half < 2; ++half) {
        std::vector<std::string> numbers(key_names + half * keys_a_line,
                                         key_names + (half + 1) * keys_a_line);
        out += line_of("#", numbers);
    }
    out += "background " + format_colour(keys.background) + "\n";
    out += "text       " + format_colour(keys.text) + "\n";
    for (int layer = 0; layer < key_map_layers; ++layer)
        for (int half = 0; half < 2; ++half) {
            std::vector<std::string> words;
            for (int key = half * keys_a_line; key < (half + 1) * keys_a_line; ++key) {
                int op = keys.map[layer * key_map_keys + key];
                // Beyond the table operation_name gives nullptr, from which no std::string can be
                // made, so the bare number is written.
                words.push_back(op < operation_count ? operation_name(op) : std::to_string(op));
            }
            // The second half has a blank head, so the parser takes it as the rest of the layer.
            out += line_of(half == 0 ? layer_words[layer] : "", words);
        }
    return out;
}

}  // namespace skin_maker
