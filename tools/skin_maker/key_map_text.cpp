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
const char *const key_names[key_map_keys] = {"1", "2", "3", "4", "5", "6",
                                              "7", "8", "9", "*", "0", "#"};

int layer_of(const std::string &word)
{
    for (int i = 0; i < key_map_layers; ++i)
        if (word == layer_words[i]) return i;
    return -1;
}

}  // namespace

SkinKeys default_skin_keys()
{
    SkinKeys keys;
    for (int i = 0; i < key_map_size; ++i)
        keys.map[i] = builtin_key_map[i];
    return keys;
}

bool parse_colour(const std::string &word, uint32_t *colour)
{
    if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    *colour = (uint32_t)std::stoul(word, nullptr, 16);
    return true;
}

std::string format_colour(uint32_t colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06X", (unsigned)(colour & 0xFFFFFF));
    return text;
}

bool parse_key_map_text(const std::string &text, const std::string &source, SkinKeys *keys,
                        std::string *error)
{
    SkinKeys out = *keys;
    bool seen[key_map_layers + 2] = {};  // the layers, then background and text
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string &why) {
            *error = source + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        const std::string &head = words[0];
        int layer = layer_of(head);
        int slot = layer >= 0 ? layer : head == "background" ? key_map_layers
                                      : head == "text"       ? key_map_layers + 1
                                                             : -1;
        if (slot < 0)
            return fail("unknown word \"" + head + "\" (background, text, left, up, right or down)");
        if (seen[slot]) return fail(head + " is given twice");
        seen[slot] = true;
        if (layer < 0) {
            uint32_t colour;
            if (words.size() != 2 || !parse_colour(words[1], &colour))
                return fail(head + " needs one colour written RRGGBB");
            (head == "background" ? out.background : out.text) = colour;
            continue;
        }
        if (words.size() != 1 + key_map_keys)
            return fail(head + " needs " + std::to_string(key_map_keys) + " keys, found " +
                        std::to_string(words.size() - 1));
        for (int key = 0; key < key_map_keys; ++key) {
            const std::string &w = words[1 + key];
            int op = parse_operation(w);
            if (op < 0) return fail("unknown operation \"" + w + "\" on key " + key_names[key]);
            if (op >= operation_count)
                return fail("operation " + w + " on key " + key_names[key] + " is above " +
                            std::to_string(operation_count - 1));
            out.map[layer * key_map_keys + key] = (uint8_t)op;
        }
    }
    *keys = out;
    return true;
}

std::string format_key_map_text(const SkinKeys &keys)
{
    const size_t column = 12;  // wide enough for most names; longer ones push the row on
    std::string out = "# keys in phone order:";
    for (const char *k : key_names)
        out += std::string(" ") + k;
    out += "\nbackground " + format_colour(keys.background) + "\n";
    out += "text       " + format_colour(keys.text) + "\n";
    for (int layer = 0; layer < key_map_layers; ++layer) {
        std::string row = layer_words[layer];
        row.resize(6, ' ');
        for (int key = 0; key < key_map_keys; ++key) {
            int op = keys.map[layer * key_map_keys + key];
            std::string word = op < operation_count ? operation_names[op] : std::to_string(op);
            if (key + 1 < key_map_keys) word.resize(std::max(word.size() + 1, column), ' ');
            row += word;
        }
        out += row + "\n";
    }
    return out;
}

}  // namespace skin_maker
