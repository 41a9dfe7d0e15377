// The rasteriser of the desktop and headless hosts, behind font_face.h:
// fontconfig finds the faces (DejaVu Sans, regular and bold, with fontconfig's own
// fallbacks), FreeType loads each once and renders the glyphs the font cache asks
// for; when fontconfig finds none, the DejaVu faces built into the program
// (built_in/) are drawn with. What fontconfig answered is kept in a record
// (face_record.h): a later start whose record still holds loads the faces
// without fontconfig. The web build has stb/ instead.
// Not imitated: face names of LOGFONTW, italics, kerning.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gdi/built_in/built_in_faces.h"
#include "platform/gdi/face_record.h"
#include "platform/gdi/first_glyphs.h"
#include "platform/gdi/font_face.h"

#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char preferred_family[] = "DejaVu Sans";  // the family Debian always has
const char built_in_file[] = "<built in>";      // a Face's file when it is the program's own
// The helper's report comes within milliseconds; one that has not come by
// then (the helper stopped, stuck in fontconfig) is done without.
const auto helper_deadline = std::chrono::seconds(2);

struct Face {
    FT_Face face = nullptr;
    bool synthetic_bold = false;  // no bold face installed: embolden the regular outlines
    std::string file;             // where it was loaded from, and its index there
    int index = 0;
    std::unordered_map<int, FT_Size> sizes;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);  // also frees its sizes
    }
};

struct FontState {
    FT_Library library = nullptr;
    bool library_tried = false;
    bool fontconfig_ready = false;
    bool use_files = false;  // tests: only the files below, no fontconfig
    std::string files[2];
    std::unique_ptr<Face> faces[2];  // regular, bold
    bool faces_tried[2]{};
    std::unordered_map<std::string, std::unique_ptr<Face>> fallback_faces;  // by file
    std::unordered_map<uint64_t, Face *> fallback_for;  // code and style -> face (null: none)
    // font_prepare_in_background: the helper process finding the faces, and
    // the pipe it reports them on (-1: none running)
    pid_t helper = -1;
    int helper_pipe = -1;
    std::chrono::steady_clock::time_point helper_due;
    bool in_helper = false;  // this process is the helper
    // The record of the faces beside the glyph list, and the faces it named
    // when it held (their files open): then no helper runs at all.
    std::string record_path;
    RecordedFace recorded[2];
    bool from_record = false;
    // The file of the first frame's glyphs as drawn, the keys it held at the
    // start (from_record) and what is drawn until the first frame, as bytes.
    std::string drawn_glyphs_path;
    std::vector<GlyphKey> kept_keys, drawn_kept;
    std::string drawn_bytes;
    bool said_built_in = false;  // that fontconfig found no font was said
    // Until the first frame: where the list of its glyphs is kept, the glyphs
    // the helper rendered from it (taken as they are asked for), what the
    // helper rendered and what was drawn.
    std::string first_glyphs_path;
    bool recording = false;
    std::unordered_map<uint64_t, Glyph> prepared;
    std::vector<GlyphKey> reported, drawn;

    ~FontState();
    void forget_faces()
    {
        for (RecordedFace &face : recorded)
            if (face.fd >= 0)
                close(std::exchange(face.fd, -1));
        prepared.clear();
        fallback_for.clear();
        fallback_faces.clear();
        for (int i = 0; i < 2; ++i) {
            faces[i].reset();
            faces_tried[i] = false;
        }
    }
};

FontState &state()
{
    static FontState s;
    return s;
}

void take_helper_report(FontState &s);

// Every call from outside comes through here first: the faces the helper
// process found, if one runs, are loaded before the state is touched.
FontState &ready_state()
{
    FontState &s = state();
    if (s.helper_pipe >= 0)
        take_helper_report(s);
    return s;
}

bool have_library()
{
    FontState &s = state();
    if (!s.library_tried) {
        s.library_tried = true;
        if (FT_Init_FreeType(&s.library) != 0)
            s.library = nullptr;
    }
    return s.library != nullptr;
}

bool have_fontconfig()
{
    FontState &s = state();
    if (!s.fontconfig_ready)
        s.fontconfig_ready = FcInit() == FcTrue;  // 6-10 ms: done once
    return s.fontconfig_ready;
}

unsigned long read_font_file(FT_Stream stream, unsigned long offset, unsigned char *buffer,
                             unsigned long count)
{
    if (count == 0)
        return offset <= stream->size ? 0 : 1;  // a seek: 0 when it lands inside the file
    ssize_t got = pread(static_cast<int>(stream->descriptor.value), buffer, count,
                        static_cast<off_t>(offset));
    return got > 0 ? static_cast<unsigned long>(got) : 0;
}

void close_font_file(FT_Stream stream)
{
    close(static_cast<int>(stream->descriptor.value));
    std::free(stream);
}

// Opens the face reading its file as FreeType asks, rather than mapping it:
// a mapped face keeps every 64 KiB block it ever touched resident (the kernel
// maps around each page read), about 400 KiB of each DejaVu file for a few
// hundred glyphs; read, it keeps only the tables FreeType copies. The face
// takes fd, the file already open (-1: file is opened here).
FT_Face open_face(const char *file, int index, int fd)
{
    if (fd < 0)
        fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    off_t size = lseek(fd, 0, SEEK_END);
    auto *stream = static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec)));
    if (size <= 0 || !stream) {
        std::free(stream);
        close(fd);
        return nullptr;
    }
    stream->descriptor.value = fd;
    stream->size = static_cast<unsigned long>(size);
    stream->read = read_font_file;
    stream->close = close_font_file;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    // FreeType closes the stream itself when the face fails or is done
    return FT_Open_Face(state().library, &args, index, &face) == 0 ? face : nullptr;
}

FT_Face open_built_in_face(bool bold)
{
    size_t size = 0;
    const uint8_t *bytes = built_in_face_bytes(bold, &size);
    FT_Face face = nullptr;
    return FT_New_Memory_Face(state().library, bytes, static_cast<FT_Long>(size), 0, &face) == 0
               ? face
               : nullptr;
}

std::unique_ptr<Face> load_face(const char *file, int index, bool want_bold, int fd = -1)
{
    const bool built_in = std::strcmp(file, built_in_file) == 0;
    FontState &s = state();
    if (built_in && !s.in_helper && !s.said_built_in) {  // the helper's report tells the same
        s.said_built_in = true;
        std::fprintf(stderr,
                     "%s: fontconfig found no font; the text is drawn with the DejaVu faces "
                     "built into the program\n",
                     program_invocation_short_name);
    }
    if (fd >= 0 && (built_in || !have_library())) {
        close(fd);
        fd = -1;
    }
    FT_Face face = !have_library() ? nullptr
                   : built_in      ? open_built_in_face(want_bold)
                                   : open_face(file, index, fd);
    if (!face)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto loaded = std::make_unique<Face>();
    loaded->face = face;
    loaded->synthetic_bold = want_bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    loaded->file = file;
    loaded->index = index;
    return loaded;
}

FcPattern *style_pattern(bool bold)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(preferred_family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The first face of fontconfig's ordered list that FreeType can load.
std::unique_ptr<Face> load_from_list(FcFontSet *fonts, bool bold)
{
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        if (auto face = load_face(reinterpret_cast<const char *>(file), index, bold))
            return face;
    }
    return nullptr;
}

std::unique_ptr<Face> find_style_face(bool bold)
{
    FontState &s = state();
    if (s.use_files)
        return s.files[bold].empty() ? nullptr : load_face(s.files[bold].c_str(), 0, bold);
    std::unique_ptr<Face> face;
    if (have_fontconfig()) {
        FcPattern *pattern = style_pattern(bold);
        FcResult result;
        FcFontSet *fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        face = load_from_list(fonts, bold);
        if (fonts)
            FcFontSetDestroy(fonts);
        FcPatternDestroy(pattern);
    }
    if (face)
        return face;
    // Nothing installed, or a configuration without a font folder: the text
    // is still drawn, with the program's own faces.
    return load_face(built_in_file, 0, bold);
}

// The style's face as the record named it, from the file the record's check
// opened; null when there is none or FreeType cannot load it.
std::unique_ptr<Face> recorded_face(bool bold)
{
    RecordedFace &recorded = state().recorded[bold];
    if (recorded.fd < 0)
        return nullptr;
    auto face =
        load_face(recorded.file.c_str(), recorded.index, bold, std::exchange(recorded.fd, -1));
    if (face)
        face->synthetic_bold = recorded.synthetic_bold;
    else
        state().prepared.clear();  // drawn from a face that is not the one drawn with
    return face;
}

Face *style_face(bool bold)
{
    FontState &s = state();
    if (!s.faces_tried[bold]) {
        s.faces_tried[bold] = true;
        s.faces[bold] = recorded_face(bold);
        if (!s.faces[bold])
            s.faces[bold] = find_style_face(bold);
        if (!s.faces[bold] && bold) {
            // No bold face at all: the regular one, emboldened.
            s.faces[bold] = find_style_face(false);
            if (s.faces[bold])
                s.faces[bold]->synthetic_bold = true;
        }
    }
    return s.faces[bold].get();
}

// A face that has the character when the style's own face lacks it (fontconfig's choice).
Face *fallback_face(char32_t code, bool bold)
{
    FontState &s = state();
    uint64_t key = (static_cast<uint64_t>(code) << 1) | bold;
    auto known = s.fallback_for.find(key);
    if (known != s.fallback_for.end())
        return known->second;
    Face *found = nullptr;
    if (!s.use_files && have_fontconfig()) {
        FcPattern *pattern = style_pattern(bold);
        FcCharSet *chars = FcCharSetCreate();
        FcCharSetAddChar(chars, code);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcResult result;
        FcPattern *match = FcFontMatch(nullptr, pattern, &result);
        FcCharSet *has = nullptr;
        FcChar8 *file = nullptr;
        int index = 0;
        if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, code) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            std::string name = reinterpret_cast<const char *>(file) +
                               std::string(bold ? "#b" : "#r") + std::to_string(index);
            auto &slot = s.fallback_faces[name];
            if (!slot)
                slot = load_face(reinterpret_cast<const char *>(file), index, bold);
            found = slot.get();
        }
        if (match)
            FcPatternDestroy(match);
        FcCharSetDestroy(chars);
        FcPatternDestroy(pattern);
    }
    s.fallback_for[key] = found;
    return found;
}

// Makes the face's size object for pixel_height the active one.
bool activate_size(Face &face, int pixel_height)
{
    auto found = face.sizes.find(pixel_height);
    if (found == face.sizes.end()) {
        FT_Size size = nullptr;
        if (FT_New_Size(face.face, &size) != 0)
            return false;
        FT_Activate_Size(size);
        if (FT_Set_Pixel_Sizes(face.face, 0, pixel_height) != 0) {
            FT_Done_Size(size);
            return false;
        }
        found = face.sizes.emplace(pixel_height, size).first;
    }
    return FT_Activate_Size(found->second) == 0;
}

bool render_glyph(Face &face, FT_UInt index, int pixel_height, Glyph &out)
{
    if (!activate_size(face, pixel_height))
        return false;
    if (FT_Load_Glyph(face.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    FT_GlyphSlot slot = face.face->glyph;
    // Fractional advances keep the widths of the design (bold is wider than regular
    // even where both round to the same whole pixels).
    long advance = slot->linearHoriAdvance >> 10;  // 16.16 to 26.6
    if (face.synthetic_bold) {
        long before = slot->advance.x;
        FT_GlyphSlot_Embolden(slot);
        advance += slot->advance.x - before;
    }
    out.advance = static_cast<int>(advance);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap &bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return true;  // nothing else comes from the normal render mode
    for (int y = 0; y < out.rows; ++y) {
        const unsigned char *row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return true;
}

// The helper's glyphs are kept under this.
uint64_t packed(const GlyphKey &key)
{
    return (static_cast<uint64_t>(key.pixel_height) << 22) | (key.bold ? 1u << 21 : 0) |
           (key.code & 0x1FFFFF);
}

}  // namespace

bool face_metrics(bool bold, int pixel_height, FontMetrics *metrics)
{
    ready_state();
    Face *face = style_face(bold);
    if (!face || !activate_size(*face, pixel_height))
        return false;
    const FT_Size_Metrics &m = face->face->size->metrics;
    metrics->ascent = static_cast<int>((m.ascender + 63) >> 6);
    metrics->descent = static_cast<int>((-m.descender + 63) >> 6);
    long underline = FT_MulFix(face->face->underline_position, m.y_scale);  // 26.6, negative below
    metrics->underline_offset =
        std::clamp(static_cast<int>((-underline + 32) >> 6), 1, std::max(1, metrics->descent - 1));
    return true;
}

namespace {

bool take_prepared(FontState &s, const GlyphKey &key, Glyph *glyph)
{
    if (s.prepared.empty())
        return false;
    auto found = s.prepared.find(packed(key));
    if (found == s.prepared.end())
        return false;
    *glyph = std::move(found->second);
    s.prepared.erase(found);
    return true;
}

bool render_char(bool bold, int pixel_height, char32_t code, Glyph *glyph)
{
    Face *face = style_face(bold);
    if (!face)
        return false;
    FT_UInt index = FT_Get_Char_Index(face->face, code);
    if (index == 0) {
        if (Face *other = fallback_face(code, bold)) {
            face = other;
            index = FT_Get_Char_Index(face->face, code);
        }
    }
    if (!render_glyph(*face, index, pixel_height, *glyph))
        *glyph = Glyph{};  // an unrenderable character takes no room rather than failing the line
    return true;
}

// A glyph of the first frame, kept for the file of drawn glyphs when the
// style's own face has it: a fallback face's is fontconfig's choice.
void keep_drawn(FontState &s, const GlyphKey &key, const Glyph &glyph)
{
    Face *face = style_face(key.bold);
    if (!face || FT_Get_Char_Index(face->face, key.code) == 0 ||
        s.drawn_bytes.size() + glyph.coverage.size() + 64 > kept_glyphs_most)
        return;
    append_glyph(&s.drawn_bytes, key, glyph);
    s.drawn_kept.push_back(key);
}

}  // namespace

bool face_glyph(bool bold, int pixel_height, char32_t code, Glyph *glyph)
{
    FontState &s = ready_state();
    GlyphKey key{pixel_height, bold, code};
    if (s.recording && s.drawn.size() < first_glyphs_most)
        s.drawn.push_back(key);
    if (!take_prepared(s, key, glyph) && !render_char(bold, pixel_height, code, glyph))
        return false;
    if (s.recording && !s.in_helper)
        keep_drawn(s, key, *glyph);
    return true;
}

bool face_design_units(long *units_per_em, long *line_units)
{
    ready_state();
    Face *face = style_face(false);
    if (!face)
        return false;
    *units_per_em = face->face->units_per_EM;
    *line_units = face->face->ascender - face->face->descender;
    return true;
}

namespace {

bool write_all(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The helper's report, per style: the face's index (int) and the length of
// its file's path (unsigned), then the path; a length of 0 for no face.
bool report_faces(int fd)
{
    for (bool bold : {false, true}) {
        Face *face = style_face(bold);
        int index = face ? face->index : 0;
        unsigned length = face ? static_cast<unsigned>(face->file.size()) : 0;
        if (!write_all(fd, &index, sizeof index) || !write_all(fd, &length, sizeof length) ||
            !write_all(fd, face ? face->file.data() : "", length))
            return false;
    }
    return true;
}

// Then the glyphs of the list (append_glyph), sent as they are rendered.
void report_glyphs(int fd, const std::string &list)
{
    size_t sent = 0;
    std::string bytes;
    for (const GlyphKey &key : read_first_glyphs(list)) {
        Glyph g;
        if (!face_glyph(key.bold, key.pixel_height, key.code, &g))
            continue;
        bytes.clear();
        append_glyph(&bytes, key, g);
        sent += bytes.size();
        if (sent > kept_glyphs_most || !write_all(fd, bytes.data(), bytes.size()))
            return;
    }
}

const unsigned longest_reported_path = 4096;

// Glyphs rendered from the faces just loaded, taken as they are asked for.
void take_glyphs(FontState &s, std::vector<KeptGlyph> glyphs)
{
    for (KeptGlyph &kept : glyphs) {
        s.reported.push_back(kept.key);
        s.prepared[packed(kept.key)] = std::move(kept.glyph);
    }
}

// Waits for the helper's end, until its deadline: one still keeping the
// record then (a file system that does not answer) is ended.
void reap_helper(FontState &s)
{
    while (s.helper >= 0) {
        const pid_t ended = waitpid(s.helper, nullptr, WNOHANG);
        if (ended < 0 && errno == EINTR)
            continue;
        if (ended != 0) {
            s.helper = -1;
            return;
        }
        if (std::chrono::steady_clock::now() >= s.helper_due) {
            kill(s.helper, SIGKILL);
            while (waitpid(s.helper, nullptr, 0) < 0 && errno == EINTR) {}
            s.helper = -1;
            return;
        }
        const timespec a_while{0, 1000000};
        nanosleep(&a_while, nullptr);
    }
}

// Reads what the helper wrote (then it keeps the record and exits; it is
// reaped here if it is gone already) and loads the faces it named; a style it could not report is
// searched for here as before, and so is everything when the report has not come by its deadline.
void take_helper_report(FontState &s)
{
    std::string report;
    char buffer[16384];
    bool late = false;
    for (;;) {  // to the end, so the helper never waits on a full pipe
        using namespace std::chrono;
        const auto left = duration_cast<milliseconds>(s.helper_due - steady_clock::now()).count();
        pollfd p{s.helper_pipe, POLLIN, 0};
        const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            late = true;
            break;
        }
        ssize_t n = read(s.helper_pipe, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (report.size() < kept_glyphs_most + 2 * (longest_reported_path + 8))
            report.append(buffer, static_cast<size_t>(n));
    }
    close(s.helper_pipe);
    s.helper_pipe = -1;
    if (late) {
        kill(s.helper, SIGKILL);  // stopped or stuck: what it would say is not waited for
        report.clear();
        reap_helper(s);
    } else if (waitpid(s.helper, nullptr, WNOHANG) != 0) {
        s.helper = -1;
    }  // else it is still keeping the record: reaped by the first frame
    size_t at = 0;
    for (bool bold : {false, true}) {
        int index;
        unsigned length;
        if (report.size() - at < sizeof index + sizeof length)
            return;
        std::memcpy(&index, report.data() + at, sizeof index);
        std::memcpy(&length, report.data() + at + sizeof index, sizeof length);
        at += sizeof index + sizeof length;
        if (length == 0 || length > longest_reported_path || report.size() - at < length)
            return;
        std::string file = report.substr(at, length);
        at += length;
        if (auto face = load_face(file.c_str(), index, bold)) {
            s.faces[bold] = std::move(face);
            s.faces_tried[bold] = true;
        }
    }
    if (s.faces[0] && s.faces[1])
        take_glyphs(s, glyphs_of(report, at));
}

// The file of the loaded library whose name starts with name, and its stamp:
// found in the loader's list, which touches none of the library's own pages
// (calling into it would fault a block of them in).
std::string loaded_library(const char *name)
{
    struct Search {
        const char *name;
        std::string file;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            auto *search = static_cast<Search *>(data);
            const char *slash = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
            if (!slash || std::strncmp(slash + 1, search->name, std::strlen(search->name)) != 0)
                return 0;
            search->file = info->dlpi_name;
            return 1;
        },
        &search);
    return search.file.empty() ? std::string("none") : search.file + " " + file_stamp(search.file);
}

// The names fontconfig may know the program by: the one it was started as
// and its file's.
std::string program_names()
{
    char file[4096];
    const ssize_t n = readlink("/proc/self/exe", file, sizeof file - 1);
    file[n > 0 ? n : 0] = '\0';
    const char *slash = std::strrchr(file, '/');
    return std::string(program_invocation_short_name) + " " + (slash ? slash + 1 : file);
}

// What fontconfig's answer depends on besides the files it reads, as the
// record's conditions: the variables that say where its configuration and
// fonts are, those its matching takes the language and the desktop from, the
// program's name (a configuration may match on it), fontconfig's library
// file and the family asked for. One more than it reads costs only a start
// with fontconfig when that one changes.
std::vector<std::string> record_conditions()
{
    static const char *const steering[] = {"FONTCONFIG_FILE",
                                           "FONTCONFIG_PATH",
                                           "FONTCONFIG_SYSROOT",
                                           "HOME",
                                           "XDG_CONFIG_HOME",
                                           "XDG_CONFIG_DIRS",
                                           "XDG_DATA_HOME",
                                           "XDG_DATA_DIRS",
                                           "XDG_CACHE_HOME",
                                           "FC_LANG",
                                           "LC_ALL",
                                           "LC_CTYPE",
                                           "LANG",
                                           "XDG_CURRENT_DESKTOP"};
    std::vector<std::string> conditions = {std::string("family ") + preferred_family,
                                           "fontconfig " + loaded_library("libfontconfig.so"),
                                           "program " + program_names()};
    for (const char *name : steering) {
        const char *value = std::getenv(name);
        conditions.push_back(std::string(name) + (value ? "=" + std::string(value) : " unset"));
    }
    return conditions;
}

// The files fontconfig's answer was made from, for the record to watch:
// - every configuration file and folder it read, and the folder each is in
//   (a file added there, as /etc/fonts/local.conf or one more of conf.d, is
//   read by the next start);
// - the places in the user's home that the usual configuration includes when
//   they exist, present or not (one made since is read next time);
// - every font folder, present or not, with the folders found below them:
//   fontconfig itself trusts a folder's cache while the folder's time stays,
//   so with all these as they were it gives the same answer again.
std::vector<std::string> fontconfig_files()
{
    std::vector<std::string> files;
    std::set<std::string> seen;
    auto add = [&](const std::string &file) {
        if (!file.empty() && seen.insert(file).second)
            files.push_back(file);
    };
    auto add_list = [&](FcStrList *list, bool with_folder) {
        while (FcChar8 *file = list ? FcStrListNext(list) : nullptr) {
            std::string name = reinterpret_cast<const char *>(file);
            add(name);
            size_t slash = name.rfind('/');
            if (with_folder && slash != std::string::npos && slash > 0)
                add(name.substr(0, slash));
        }
        if (list)
            FcStrListDone(list);
    };
    add_list(FcConfigGetConfigFiles(nullptr), true);
    const char *home = std::getenv("HOME");
    const char *config_home = std::getenv("XDG_CONFIG_HOME");
    std::string user_config = config_home && *config_home ? config_home
                              : home && *home             ? std::string(home) + "/.config"
                                                          : "";
    if (!user_config.empty())
        for (const char *place : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            add(user_config + place);
    if (home && *home)
        for (const char *place : {"/.fonts.conf", "/.fonts.conf.d"})
            add(home + std::string(place));
    add_list(FcConfigGetFontDirs(nullptr), false);
    return files;
}

// In the helper: what fontconfig answered, kept for the next start; only
// when both faces are fontconfig's.
void keep_record(FontState &s, int64_t asked_at_ns)
{
    FaceRecord record;
    for (bool bold : {false, true}) {
        const Face *face = s.faces[bold].get();
        if (!face || face->file == built_in_file || !s.fontconfig_ready)
            return;
        record.faces[bold] = RecordedFace{face->file, face->index, face->synthetic_bold, -1, ""};
    }
    record.conditions = record_conditions();
    record.watched = fontconfig_files();
    write_face_record(s.record_path, record, asked_at_ns);
}

int64_t now_ns()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// What glyphs drawn from the recorded faces depend on: the faces' files as
// the record stamped them, FreeType's library file and this program's own
// file, which renders them.
std::string drawn_from(const RecordedFace faces[2])
{
    std::string from;
    for (int style = 0; style < 2; ++style)
        from += faces[style].file + "\n" + std::to_string(faces[style].index) +
                (faces[style].synthetic_bold ? " 1 " : " 0 ") + faces[style].stamp + "\n";
    return from + "freetype " + loaded_library("libfreetype.so") + "\nprogram " +
           file_stamp("/proc/self/exe");
}

bool loaded_as_recorded(const Face *face, const RecordedFace &recorded)
{
    return face && face->file == recorded.file && face->index == recorded.index &&
           face->synthetic_bold == recorded.synthetic_bold;
}

// After the first frame: its glyphs as drawn, for a start that loads the same
// faces from the record; written only when they differ from the file's.
void keep_drawn_glyphs(FontState &s)
{
    if (s.drawn_glyphs_path.empty())
        return;
    RecordedFace faces[2];
    if (s.from_record) {
        for (int style = 0; style < 2; ++style) {
            faces[style] = s.recorded[style];
            faces[style].fd = -1;  // a copy: the descriptor stays the state's
        }
    } else if (read_face_record(s.record_path, record_conditions(), faces)) {
        for (RecordedFace &face : faces)
            close(std::exchange(face.fd, -1));
    } else {
        return;  // the helper kept no record: nothing to tie the glyphs to
    }
    if (!loaded_as_recorded(s.faces[0].get(), faces[0]) ||
        !loaded_as_recorded(s.faces[1].get(), faces[1]))
        return;
    const std::string from = drawn_from(faces);
    if (!s.from_record)
        for (const KeptGlyph &kept : read_drawn_glyphs(s.drawn_glyphs_path, from))
            s.kept_keys.push_back(kept.key);
    if (!(s.kept_keys == s.drawn_kept))
        write_drawn_glyphs(s.drawn_glyphs_path, from, s.drawn_bytes);
}

}  // namespace

FontState::~FontState()
{
    if (helper < 0)
        return;
    if (helper_pipe >= 0)
        close(helper_pipe);  // a program that drew no text: only end the helper
    kill(helper, SIGKILL);   // it may be stuck in fontconfig, or still keeping the record
    while (waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {}
}

void font_prepare_in_background(const char *first_glyphs_path)
{
    FontState &s = ready_state();
    if (s.use_files || s.fontconfig_ready || s.faces_tried[0])
        return;
    s.first_glyphs_path = first_glyphs_path ? first_glyphs_path : "";
    s.recording = !s.first_glyphs_path.empty();
    size_t slash = s.first_glyphs_path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "" : s.first_glyphs_path.substr(0, slash + 1);
    s.record_path = folder.empty() ? "" : folder + "faces";
    s.drawn_glyphs_path = folder.empty() ? "" : folder + "drawn-glyphs";
    // What fontconfig answered last time, checked by stat as fontconfig checks
    // its own caches: when nothing it depends on changed, it would answer the
    // same, so neither it nor the helper is started. Only a character the
    // faces lack starts fontconfig, here, when it is drawn (fallback_face).
    s.from_record =
        !s.record_path.empty() && read_face_record(s.record_path, record_conditions(), s.recorded);
    if (s.from_record) {
        // and the first frame's glyphs as the last start drew them from these faces
        take_glyphs(s, read_drawn_glyphs(s.drawn_glyphs_path, drawn_from(s.recorded)));
        s.kept_keys = s.reported;
        return;
    }
    const int64_t asked_at_ns = now_ns();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;  // the first text searches for the faces itself
    const pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        // A copy of a process with one thread: fontconfig starts here while the
        // parent opens the display, and the parent stays single-threaded. It
        // ends with the program, also one killed while fontconfig is stuck
        // here; a parent gone before the kernel was asked is checked once.
        s.in_helper = true;
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(0);
        close(ends[0]);
        if (report_faces(ends[1]) && !s.first_glyphs_path.empty())
            report_glyphs(ends[1], s.first_glyphs_path);
        close(ends[1]);  // the report is whole: the program goes on without waiting
        if (!s.record_path.empty())
            keep_record(s, asked_at_ns);
        _exit(0);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return;
    }
    s.helper = child;
    s.helper_pipe = ends[0];
    s.helper_due = std::chrono::steady_clock::now() + helper_deadline;
}

void font_first_frame_shown()
{
    FontState &s = ready_state();
    reap_helper(s);  // its record is written by now, or never
    if (!s.recording)
        return;
    s.recording = false;
    if (s.from_record)  // no helper rendered the list: it is read to compare
        s.reported = read_first_glyphs(s.first_glyphs_path);
    if (!(s.drawn == s.reported))
        write_first_glyphs(s.first_glyphs_path, s.drawn);
    keep_drawn_glyphs(s);
    s.prepared.clear();
    s.drawn = std::vector<GlyphKey>();
    s.reported = std::vector<GlyphKey>();
    s.kept_keys = std::vector<GlyphKey>();
    s.drawn_kept = std::vector<GlyphKey>();
    s.drawn_bytes = std::string();
}

void face_use_files(const char *regular_path, const char *bold_path)
{
    FontState &s = ready_state();
    s.forget_faces();
    s.use_files = regular_path || bold_path;
    s.files[0] = regular_path ? regular_path : "";
    s.files[1] = bold_path ? bold_path : "";
}

// gcc says __SANITIZE_ADDRESS__, clang answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define FONT_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FONT_UNDER_ASAN 1
#endif
#endif
#if defined(FONT_UNDER_ASAN)
// fontconfig's configuration parser loses a block of its own at start-up, and
// libdbus (started by SDL on the desktop) keeps one until exit; leak checks
// are about this program's memory, not the libraries'.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif
