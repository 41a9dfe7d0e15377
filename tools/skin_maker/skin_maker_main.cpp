// calculator-skin: makes a skin file from five pictures and a key-map text, or
// prints the key map and colours of a skin file.
//
//   calculator-skin [--keys KEYMAP.txt] [--background RRGGBB] [--text RRGGBB]
//                   [--depth 1|4|8|24] OUT.skin DIGITS LEFT UP RIGHT DOWN
//   calculator-skin --dump FILE.skin
//
// Everything is read and checked before anything is written, and the skin is
// written beside its final name and renamed into place, so a refused or failed
// run leaves no file and never a half-written one.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/skin_maker/bmp_reader.h"
#include "tools/skin_maker/bmp_writer.h"
#include "tools/skin_maker/png_file.h"
#include "tools/skin_maker/skin_file.h"

using namespace skin_maker;

namespace {

// Runs the command line: read_arguments sorts the words into Arguments, and main then either makes
// a skin or dumps one. make_skin gathers the keys and colours first, then reads and encodes the
// pictures one at a time, and writes only when all of them are ready. dump_skin prints a skin as
// key-map text with the pictures described in comment lines. Helpers return false and fill in a
// message, which fail prints while giving the exit status.
const int exit_failure = 1;  // a bad input or a failed write: nothing was written
const int exit_usage = 2;
const size_t skin_name_max = 14;  // longer names are not offered by the calculator's skin list

struct Arguments {
    std::string keys_file, background, text, dump, out;
    int depth = 0;  // 0: 8 bits when 256 colours suffice, else 24
    std::vector<std::string> pictures;
};

void usage()
{
    std::fprintf(
        stderr,
        "usage: calculator-skin [--keys KEYMAP.txt] [--background RRGGBB] [--text RRGGBB]\n"
        "                       [--depth 1|4|8|24] OUT.skin DIGITS LEFT UP RIGHT DOWN\n"
        "       calculator-skin --dump FILE.skin\n"
        "Each picture is a PNG or BMP file 176 pixels wide.\n");
}

int fail(const std::string &what)
{
    std::fprintf(stderr, "calculator-skin: %s\n", what.c_str());
    return exit_failure;
}

// Sorts the words into options with a value and plain words, and returns false for anything that
// should bring up the usage text. An option given twice keeps its last value.
bool read_arguments(int argc, char **argv, Arguments *args)
{
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        std::string depth;
        // Points at the place where the option's value belongs; nullptr marks a word that is not
        // an option.
        std::string *value = word == "--keys"         ? &args->keys_file
                             : word == "--background" ? &args->background
                             : word == "--text"       ? &args->text
                             : word == "--dump"       ? &args->dump
                             : word == "--depth"      ? &depth
                                                      : nullptr;
        if (!value) {
            // A lone "-" counts as a plain word; anything longer that starts with a dash must be a
            // known option.
            if (word.size() > 1 && word[0] == '-')
                return false;
            rest.push_back(word);
            continue;
        }
        if (i + 1 >= argc)
            return false;
        *value = argv[++i];
        if (value == &depth) {
            // 0 is not accepted here: the automatic choice is had by leaving --depth out.
            bool known = depth == "1" || depth == "4" || depth == "8" || depth == "24";
            if (!known)
                return false;
            args->depth = std::stoi(depth);
        }
    }
    // Exactly three words, the program, --dump and its file, so no other option can go with it.
    if (!args->dump.empty())
        return rest.empty() && argc == 3;
    // One output name and five pictures.
    if (rest.size() != 1 + skin_pictures)
        return false;
    args->out = rest[0];
    args->pictures.assign(rest.begin() + 1, rest.end());
    return true;
}

// Picks the decoder by the first bytes of the file, so its name and extension do not matter. The
// matte is used for PNG only.
bool read_picture(const std::string &path, uint32_t matte, Image *image, std::string *error)
{
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, &bytes)) {
        *error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    static const uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool ok;
    // The size is tested first, so that memcmp does not read past the end of a short file.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png_signature, 8) == 0)
        ok = read_png(bytes, matte, image, error);
    else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        ok = decode_bmp(bytes, image, error);
    else
        ok = (*error = "not a PNG or BMP file", false);
    if (!ok)
        *error = path + ": " + *error;
    return ok;
}

// Writes bytes to a temporary file in path's folder, then renames it over path.
bool write_atomically(const std::string &path, const std::vector<uint8_t> &bytes,
                      std::string *error)
{
    // The temporary name differs only at its end, so both names are in one folder and rename can
    // replace the old file in a single step. mkstemp fills in the six X's in place.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than it is given, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += (size_t)n;
    }
    // umask can only be read by setting it, so the old mask is put back at once. With a mask of
    // 022 the file gets 0666 & ~022 = 0644.
    mode_t mask = umask(0);  // mkstemp makes the file 0600; a skin is an ordinary file
    umask(mask);
    // fsync comes before the rename, so that the final name does not point at data that has not
    // reached the disk.
    bool written = done == bytes.size() && fchmod(fd, 0666 & ~mask) == 0 && fsync(fd) == 0;
    // Kept because close below may change errno.
    int saved = errno;
    // close stands first, so that the descriptor is closed even when an earlier step failed.
    written = close(fd) == 0 && written;
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(written ? errno : saved);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

void warn_about_name(const std::string &out)
{
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is the
    // name.
    std::string name = out.substr(out.find_last_of('/') + 1);
    const std::string suffix = ".skin";
    // The length test must come first, or the subtraction below would wrap for a name shorter than
    // the suffix.
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        std::fprintf(stderr,
                     "calculator-skin: warning: %s does not end in .skin; the calculator "
                     "lists only .skin files\n",
                     out.c_str());
        return;
    }
    // The suffix does not count: 14 characters before .skin pass quietly, 15 bring the warning.
    // The skin is written in either case.
    if (name.size() - suffix.size() > skin_name_max)
        std::fprintf(stderr,
                     "calculator-skin: warning: the calculator lists only names of at most "
                     "%zu characters before .skin\n",
                     skin_name_max);
}

int make_skin(const Arguments &args)
{
    SkinKeys keys = default_skin_keys();
    std::string error;
    if (!args.keys_file.empty()) {
        std::vector<uint8_t> text;
        if (!read_whole_file(args.keys_file, &text))
            return fail(args.keys_file + ": cannot read: " + std::strerror(errno));
        if (!parse_key_map_text(std::string(text.begin(), text.end()), args.keys_file, &keys,
                                &error))
            return fail(error);
    }
    // Done after the key-map file, so a colour on the command line wins over the one in the text.
    if (!args.background.empty() && !parse_colour(args.background, &keys.background))
        return fail("--background " + args.background + ": not a colour written RRGGBB");
    if (!args.text.empty() && !parse_colour(args.text, &keys.text))
        return fail("--text " + args.text + ": not a colour written RRGGBB");
    SkinBmps bmps;
    for (int i = 0; i < skin_pictures; ++i) {
        Image image;
        // The background must be final by now, since the transparent parts of a PNG are laid over
        // it.
        if (!read_picture(args.pictures[i], keys.background, &image, &error))
            return fail(error);
        if (!encode_bmp(image, args.depth, &bmps[i], &error))
            return fail(args.pictures[i] + ": " + error);
    }
    // Comes after the last check of the input, so a refused run prints its error alone.
    warn_about_name(args.out);
    if (!write_atomically(args.out, build_skin(keys, bmps), &error))
        return fail(error);
    return 0;
}

int dump_skin(const std::string &path)
{
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, &bytes))
        return fail(path + ": cannot read: " + std::strerror(errno));
    SkinKeys keys;
    std::array<SectionSummary, skin_pictures> sections;
    std::string error;
    if (!read_skin(bytes, &keys, &sections, &error))
        return fail(path + ": " + error);
    // The path and the picture lines start with '#', so the parser would skip them when the output
    // is used as a key-map file.
    std::string out = "# " + path + "\n" + format_key_map_text(keys);
    for (int i = 0; i < skin_pictures; ++i) {
        std::string name = skin_picture_names[i];
        name.resize(7, ' ');
        out += "# picture " + name + sections[i].description + "\n";
    }
    std::fputs(out.c_str(), stdout);
    // Output is buffered, so a full disk or closed pipe may show only at the flush; it then
    // decides the exit status.
    return std::fflush(stdout) == 0 ? 0 : exit_failure;
}

}  // namespace

int main(int argc, char **argv)
{
    Arguments args;
    // Help counts only as the sole argument and exits with 0, while the same text after a wrong
    // command line exits with 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage();
        return 0;
    }
    if (!read_arguments(argc, argv, &args)) {
        usage();
        return exit_usage;
    }
    return args.dump.empty() ? make_skin(args) : dump_skin(args.dump);
}
