// catalogue-texts: the texts of the program that a catalogue translates, and
// the checks on the catalogues of po/.
//
//   catalogue-texts --root DIR [--pot FILE] [--check FILE.po]... SOURCE...
//
// The texts are those of the resources (strings, menus, dialogs), walked in
// the program's own tables, and the texts the sources hand to translated_text()
// or mark TRANSLATABLE(), read from SOURCE (paths under DIR); each is a text in
// the source language (it holds a Cyrillic letter). --pot writes them as a
// gettext template. With --check it fails (status 1) naming each fault: a
// source-language text in a source outside those two calls (it would reach the
// screen untranslated), and each text a --check catalogue lacks, or holds only
// as fuzzy or empty. Writing the template alone only reports them.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf.h"
#include "platform/winapi.h"

namespace {

struct Text {
    std::vector<std::string> where;  // "res: menu 101", "app/about.cpp:11"
};
std::map<std::string, Text> texts;  // by the UTF-8 text, in that order
int faults = 0;

bool has_cyrillic(const std::string &utf8)
{
    for (size_t i = 0; i + 1 < utf8.size(); i++) {
        unsigned char a = utf8[i], b = utf8[i + 1];
        if ((a == 0xD0 || a == 0xD1 || a == 0xD2 || a == 0xD3) && (b & 0xC0) == 0x80)
            return true;
    }
    return false;
}

void add(const std::string &text, const std::string &where)
{
    if (!has_cyrillic(text))
        return;
    std::vector<std::string> &w = texts[text].where;
    if (w.empty() || w.back() != where)
        w.push_back(where);
}

void add_wide(LPCWSTR text, const std::string &where)
{
    if (text)
        add(utf8_from_wide(std::u16string_view(text)), where);
}

// The resources as the program holds them.
void walk_resources()
{
    for (const ResourceTable *t = &program_resources; t; t = t->next)
        for (size_t i = 0; i < t->count; i++) {
            const ResourceEntry &e = t->entries[i];
            std::string id = std::to_string(e.id);
            if (e.type == ResourceString) {
                add_wide(static_cast<LPCWSTR>(e.data), "res: string " + id);
            } else if (e.type == ResourceMenu) {
                auto items = static_cast<const MenuTemplateItem *>(e.data);
                for (size_t k = 0; k < e.size / sizeof *items; k++)
                    add_wide(items[k].text, "res: menu " + id);
            } else if (e.type == ResourceDialog) {
                auto d = static_cast<const DialogTemplate *>(e.data);
                add_wide(d->caption, "res: dialog " + id);
                for (WORD k = 0; k < d->item_count; k++)
                    add_wide(d->items[k].text, "res: dialog " + id);
            }
        }
}

void append_utf8(std::string &out, char32_t c) { out += utf8_from_wide(std::u16string(1, c)); }

// A C++ string literal's text from its opening quote; pos ends after the closing one.
std::string read_literal(const std::string &s, size_t &pos)
{
    std::string out;
    for (pos++; pos < s.size() && s[pos] != '"'; pos++) {
        if (s[pos] != '\\') {
            out += s[pos];
            continue;
        }
        char e = s[++pos];
        if (e == 'n')
            out += '\n';
        else if (e == 'r')
            out += '\r';
        else if (e == 't')
            out += '\t';
        else if (e == 'u') {
            append_utf8(out, static_cast<char32_t>(std::stoul(s.substr(pos + 1, 4), nullptr, 16)));
            pos += 4;
        } else
            out += e;  // \" \\ \'
    }
    pos++;
    return out;
}

// Reads one source: the literals of the two calls are texts; any other
// source-language literal is a fault.
void scan_source(const std::string &root, const std::string &path, bool resources)
{
    std::ifstream in(root + "/" + path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string s = buffer.str();
    int line = 1;
    std::string last_word;  // the identifier before an opening parenthesis
    bool marked = false;    // inside translated_text( or TRANSLATABLE(
    std::string text;       // adjacent literals so far
    int text_line = 0;
    auto end_text = [&] {
        std::string where = path + ":" + std::to_string(text_line);
        if (!text.empty() && marked)
            add(text, where);
        else if (has_cyrillic(text) && !resources) {
            std::fprintf(stderr, "%s: a text not handed to translated_text(): \"%s\"\n",
                         where.c_str(), text.c_str());
            faults++;
        }
        text.clear();
        marked = false;
    };
    for (size_t i = 0; i < s.size();) {
        char c = s[i];
        if (c == '\n') {
            line++;
            i++;
        } else if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i);
            for (size_t k = i; k < end && k < s.size(); k++)
                line += s[k] == '\n';
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (c == '\'') {
            for (i++; i < s.size() && s[i] != '\''; i++)
                if (s[i] == '\\')
                    i++;
            i++;
        } else if (c == '"') {
            if (text.empty())
                text_line = line;
            text += read_literal(s, i);
        } else if (c == ' ' || c == '\t' || c == '\r') {
            i++;
        } else if ((c == 'u' || c == 'L' || c == 'U') && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
            i++;  // the prefix of a literal
        } else {
            if (!text.empty() || marked)
                end_text();
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                size_t start = i;
                while (i < s.size() &&
                       (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                    i++;
                last_word = s.substr(start, i - start);
                continue;
            }
            if (c == '(')
                marked = last_word == "translated_text" || last_word == "TRANSLATABLE";
            last_word.clear();
            i++;
        }
    }
    end_text();
}

std::string po_quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"'    ? "\\\""
               : c == '\\' ? "\\\\"
               : c == '\n' ? "\\n"
               : c == '\r' ? "\\r"
               : c == '\t' ? "\\t"
                           : std::string(1, c);
    return out + "\"";
}

bool write_pot(const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << "# The calculator's texts, to be translated: copy to po/<language>.po.\n"
           "# Made by catalogue-texts from the program's resources and sources.\n"
           "msgid \"\"\nmsgstr \"\"\n"
           "\"Project-Id-Version: calculator\\n\"\n"
           "\"Language: \\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const auto &[text, t] : texts) {
        out << "\n";
        for (const std::string &w : t.where)
            out << (w.rfind("res:", 0) == 0 ? "#. " + w : "#: " + w) << "\n";
        if (text.find('%') != std::string::npos)
            out << "#, c-format\n";
        out << "msgid " << po_quoted(text) << "\nmsgstr \"\"\n";
    }
    return static_cast<bool>(out);
}

// A catalogue's entries: text -> translation, the fuzzy ones left out.
std::map<std::string, std::string> read_po(const std::string &path, bool *ok)
{
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    std::map<std::string, std::string> entries;
    std::string line, id, str, *field = nullptr;
    bool fuzzy = false, next_fuzzy = false;
    auto flush = [&] {
        if (field && !fuzzy)
            entries[id] = str;
        id.clear();
        str.clear();
        field = nullptr;
        fuzzy = next_fuzzy;
        next_fuzzy = false;
    };
    auto unquote = [](const std::string &q) {
        size_t pos = q.find('"');
        std::string out;
        while (pos != std::string::npos && pos < q.size()) {
            std::string part = q.substr(pos);
            size_t k = 0;
            std::string literal = read_literal(part, k);
            // read_literal takes \u; a PO string has none, so only its C escapes count
            out += literal;
            pos = q.find('"', pos + k);
        }
        return out;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            if (field)
                flush();
            fuzzy = true;
        } else if (line.rfind("msgid ", 0) == 0) {
            if (field)
                flush();
            id = unquote(line.substr(6));
            field = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = unquote(line.substr(7));
            field = &str;
        } else if (!line.empty() && line[0] == '"' && field) {
            *field += unquote(line);
        } else if (line.empty() && field) {
            flush();
        }
    }
    if (field)
        flush();
    return entries;
}

void check_po(const std::string &path)
{
    bool ok = false;
    std::map<std::string, std::string> entries = read_po(path, &ok);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        faults++;
        return;
    }
    for (const auto &[text, t] : texts) {
        auto found = entries.find(text);
        if (found != entries.end() && !found->second.empty())
            continue;
        std::fprintf(stderr, "%s: no translation of %s (%s)\n", path.c_str(),
                     po_quoted(text).c_str(), t.where.front().c_str());
        faults++;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    std::string root = ".", pot;
    std::vector<std::string> sources, catalogues;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if ((a == "--root" || a == "--pot" || a == "--check") && i + 1 < argc)
            (a == "--root" ? root : a == "--pot" ? pot : catalogues.emplace_back()) = argv[++i];
        else
            sources.push_back(a);
    }
    walk_resources();
    for (const std::string &s : sources)
        scan_source(root, s, s.rfind("res/", 0) == 0);
    if (!pot.empty() && !write_pot(pot)) {
        std::fprintf(stderr, "cannot write %s\n", pot.c_str());
        return 1;
    }
    for (const std::string &c : catalogues)
        check_po(c);
    if (faults)
        std::fprintf(stderr, "catalogue-texts: %d fault(s)\n", faults);
    return faults && !catalogues.empty() ? 1 : 0;
}
