// The record of the faces fontconfig found: read back while everything it
// watches is as it was, and refused, with nothing left open, after any change
// fontconfig's answer could depend on, and for a record that is damaged, too
// large, or not a plain file. The Windows build draws with its own faces and
// keeps no record.
#if !defined(_WIN32)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/face_record.h"

namespace {

// Times here are nanoseconds since the epoch. SetUp makes its files moments before each write, and
// write_face_record refuses files changed too near the asking time, so the largest value keeps
// that rule out of the tests that are not about it.
const int64_t long_after = INT64_MAX;  // asked after every file's last change

// Each test gets its own temporary folder with two face files, a configuration file and a font
// folder, and a record naming them. A test writes that record, disturbs something, and sees
// whether it still reads back.
class FaceRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the name must be a writable array.
        char name[] = "/tmp/face_record_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        regular = folder + "/Regular.ttf";
        bold = folder + "/Bold face.ttf";  // a space in the name
        conf = folder + "/fonts.conf";
        fonts = folder + "/fonts";
        // Nothing here makes cache/calculator, so the first write has to create both folders on
        // its way.
        path = folder + "/cache/calculator/faces";
        write_text(regular, "regular outlines");
        write_text(bold, "bold outlines");
        write_text(conf, "<fontconfig/>");
        ASSERT_EQ(mkdir(fonts.c_str(), 0700), 0);
        record.conditions = {"family DejaVu Sans", "HOME=/home/user", "LANG unset"};
        // The -1 is the descriptor: none is open in a record about to be written. The bold face
        // differs in index and synthetic_bold too, so swapped or dropped values would show.
        record.faces[0] = RecordedFace{regular, 0, false, -1, {}};
        record.faces[1] = RecordedFace{bold, 2, true, -1, {}};
        // Absence is recorded as well: creating local.conf later must refuse the record just as
        // changing fonts.conf does.
        record.watched = {conf, fonts, folder + "/local.conf"};  // the last one absent
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // ASSERT_NE needs a function returning void, and its failure leaves only this helper, not the
    // test that called it.
    static void write_text(const std::string &file, const std::string &text)
    {
        FILE *out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // After a successful read the caller owns both descriptors and must close them.
    bool read(RecordedFace faces[2]) { return read_face_record(path, record.conditions, faces); }
    // For tests that want only the verdict: it closes whatever was handed back, so repeated calls
    // do not pile up descriptors.
    bool read()
    {
        RecordedFace faces[2];
        bool valid = read(faces);
        for (RecordedFace &face : faces)
            if (face.fd >= 0)
                close(face.fd);
        return valid;
    }
    // Every descriptor this process has open, to see that a refusal leaves none.
    static size_t open_descriptors()
    {
        // The iterator's own descriptor is counted too. It adds the same to each call, so only the
        // difference between two counts means anything.
        size_t n = 0;
        for ([[maybe_unused]] const auto &entry :
             std::filesystem::directory_iterator("/proc/self/fd"))
            ++n;
        return n;
    }
    std::string folder, regular, bold, conf, fonts, path;
    FaceRecord record;
};

}  // namespace

TEST_F(FaceRecordTest, ReadBackWithTheFacesFilesOpen)
{
    ASSERT_TRUE(write_face_record(path, record, long_after));
    RecordedFace faces[2];
    ASSERT_TRUE(read(faces));
    for (int style = 0; style < 2; ++style) {
        SCOPED_TRACE(style);
        EXPECT_EQ(faces[style].file, record.faces[style].file);
        EXPECT_EQ(faces[style].index, record.faces[style].index);
        EXPECT_EQ(faces[style].synthetic_bold, record.faces[style].synthetic_bold);
        struct stat opened, named;
        ASSERT_EQ(fstat(faces[style].fd, &opened), 0);
        ASSERT_EQ(stat(faces[style].file.c_str(), &named), 0);
        // Equal inode numbers show that the descriptor leads to the file the name leads to now.
        EXPECT_EQ(opened.st_ino, named.st_ino);
        close(faces[style].fd);
    }
    for (const auto &entry : std::filesystem::directory_iterator(folder + "/cache/calculator"))
        EXPECT_EQ(entry.path().filename(), "faces") << "a temporary copy was left behind";
}

TEST_F(FaceRecordTest, OtherConditionsRefuseIt)
{
    ASSERT_TRUE(write_face_record(path, record, long_after));
    // The conditions must match as a whole list, in text, number and order; even an extra empty
    // string counts as a difference.
    const std::vector<std::vector<std::string>> others = {
        {"family DejaVu Sans", "HOME=/home/other", "LANG unset"},     // one changed
        {"family DejaVu Sans", "HOME=/home/user"},                    // one fewer
        {"family DejaVu Sans", "HOME=/home/user", "LANG unset", ""},  // one more
        {"HOME=/home/user", "family DejaVu Sans", "LANG unset"},      // another order
        {}};
    for (const auto &conditions : others) {
        SCOPED_TRACE(conditions.size());
        RecordedFace faces[2];
        EXPECT_FALSE(read_face_record(path, conditions, faces));
        EXPECT_EQ(faces[0].fd, -1);
        EXPECT_EQ(faces[1].fd, -1);
    }
}

// Each change that could make fontconfig answer otherwise.
TEST_F(FaceRecordTest, AnyChangeToWhatItWatchesRefusesIt)
{
    struct Change {
        const char *what;
        std::function<void()> make;
    };
    // utimensat takes the access time first, which UTIME_OMIT leaves alone, then the modification
    // time. Moving it backwards shows that an older file is refused too, not just a newer one.
    const timespec an_hour_ago[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    // The lambdas reach the paths through the fixture when they run, so they act on the folder
    // made afresh for their own turn.
    const std::vector<Change> changes = {
        {"the regular face's time", [&] { utimensat(AT_FDCWD, regular.c_str(), an_hour_ago, 0); }},
        {"the bold face gone", [&] { unlink(bold.c_str()); }},
        {"the bold face replaced by a file of its size and time",
         [&] {
             // Both texts are 13 bytes long and the old modification time is copied over, so
             // neither size nor that time gives the swap away. The new file was made while the old
             // one still existed, so its inode differs.
             struct stat old;
             stat(bold.c_str(), &old);
             const timespec its_time[2] = {{0, UTIME_OMIT}, old.st_mtim};
             write_text(folder + "/new", "BOLD OUTLINES");
             utimensat(AT_FDCWD, (folder + "/new").c_str(), its_time, 0);
             std::rename((folder + "/new").c_str(), bold.c_str());
         }},
        {"the regular face grown", [&] { truncate(regular.c_str(), 4096); }},
        {"a configuration file changed", [&] { write_text(conf, "<fontconfig><dir>x</dir>"); }},
        {"a configuration file gone", [&] { unlink(conf.c_str()); }},
        {"an absent configuration made", [&] { write_text(folder + "/local.conf", ""); }},
        {"a font added to a font folder", [&] { write_text(fonts + "/new.ttf", "outlines"); }},
        {"a font folder removed", [&] { rmdir(fonts.c_str()); }},
        {"a font folder become a file", [&] {
             rmdir(fonts.c_str());
             write_text(fonts, "");
         }}};
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        // Rebuilding the folder keeps one change from causing the refusal expected of the next.
        TearDown();
        SetUp();
        ASSERT_TRUE(write_face_record(path, record, long_after));
        // Reading once before the change proves that the later refusal comes from the change.
        ASSERT_TRUE(read());
        // the folder's time moves on the next tick of the file system's clock
        timespec pause{0, 20000000};
        // This waits 20 ms. A font added within the same tick could leave the folder with its
        // recorded time, and the change would go unseen.
        nanosleep(&pause, nullptr);
        change.make();
        const size_t before = open_descriptors();
        EXPECT_FALSE(read());
        EXPECT_EQ(open_descriptors(), before);
    }
}

TEST_F(FaceRecordTest, ADamagedRecordOrOneNotAPlainFileIsRefused)
{
    ASSERT_TRUE(write_face_record(path, record, long_after));
    std::string good;
    {
        FILE *in = std::fopen(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            good.append(buffer, n);
        std::fclose(in);
    }
    const size_t faces_at = good.find("face 0 "), watch_at = good.find("watch ");
    ASSERT_NE(faces_at, std::string::npos);
    ASSERT_NE(watch_at, std::string::npos);
    // Runs up to the first watch line, so it includes its line break and can be spliced in as a
    // complete line.
    const std::string bold_line =
        good.substr(good.find("face 1 "), watch_at - good.find("face 1 "));
    // The +1 takes in the line break: with the line at 100 and its break at 130, 31 characters are
    // copied.
    const std::string conf_line = good.substr(watch_at, good.find('\n', watch_at) + 1 - watch_at);
    // Repeats whole lines until their length passes the bound: a 31-byte line and a bound of 100
    // give four copies, 124 bytes.
    auto repeated = [](const std::string &line, size_t beyond) {
        std::string lines;
        while (lines.size() <= beyond)
            lines += line;
        return lines;
    };
    struct Damage {
        const char *what;
        std::string text;
    };
    // Each row spoils the good text in one way. The stamp row lays twelve characters over twelve,
    // so the rest of the line keeps its place. The last row repeats a line that holds, leaving
    // size as the reason to refuse.
    const std::vector<Damage> damages = {
        {"empty", ""},
        {"nonsense", "\x01\x02 nonsense\n\xff\n"},
        {"another format", "faces 2" + good.substr(good.find('\n'))},
        {"cut short", good.substr(0, good.size() - 1)},
        {"cut before the bold face", good.substr(0, good.find("face 1 "))},
        {"a face twice", good.substr(0, watch_at) + bold_line + good.substr(watch_at)},
        {"a condition after the faces",
         good.substr(0, watch_at) + "if LANG unset\n" + good.substr(watch_at)},
        {"an unknown line", good + "font /usr/share/fonts/x.ttf\n"},
        {"a stamp of another kind",
         good.substr(0, faces_at) + "face 0 0 0 x" + good.substr(faces_at + 12)},
        {"too large, though every line holds", good + repeated(conf_line, face_record_most)}};
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.what);
        write_text(path, damage.text);
        EXPECT_FALSE(read());
    }
    write_text(path, good);
    ASSERT_TRUE(read());  // what was damaged was the damage alone

    // The link leads to the good record, so following it would succeed; the refusal must come from
    // its being a link.
    const std::string kept = folder + "/kept";
    ASSERT_EQ(std::rename(path.c_str(), kept.c_str()), 0);
    ASSERT_EQ(symlink(kept.c_str(), path.c_str()), 0);
    EXPECT_FALSE(read()) << "a link";
    unlink(path.c_str());
    // An ordinary open for reading would wait here until a writer came, and the test would hang.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(read()) << "a FIFO: refused at once, nobody writes to it";
    unlink(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_FALSE(read()) << "a folder";
    EXPECT_FALSE(write_face_record(path, record, long_after)) << "a folder in the way";
    rmdir(path.c_str());
    EXPECT_FALSE(read()) << "none";
}

TEST_F(FaceRecordTest, NothingIsWrittenThatCouldNotBeReadBackAsTrue)
{
    // files changed just before fontconfig was asked: it may not have seen them
    const int64_t now_ns = static_cast<int64_t>(std::time(nullptr)) * 1000000000;
    // time() counts whole seconds, so files made at 5.7 s are set against 5.0 s and count as
    // changed after the question.
    EXPECT_FALSE(write_face_record(path, record, now_ns));
    struct Fault {
        const char *what;
        std::function<void(FaceRecord &)> make;
    };
    // The record holds one entry to a line, so a line break inside a value would start a false
    // line, here one beginning with "face". Unlike a watched path, a face may not be absent.
    const std::vector<Fault> faults = {
        {"a line break in a condition", [](FaceRecord &r) { r.conditions[1] = "HOME=/a\nface"; }},
        {"a line break in a path", [&](FaceRecord &r) { r.watched.push_back(folder + "/a\nb"); }},
        {"a face that is no file", [](FaceRecord &r) { r.faces[1].file = "<built in>"; }},
        {"a face that is a folder", [&](FaceRecord &r) { r.faces[0].file = fonts; }},
        {"no face", [](FaceRecord &r) { r.faces[1].file.clear(); }}};
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.what);
        // A fresh copy each time keeps the faults from adding up.
        FaceRecord faulty = record;
        fault.make(faulty);
        EXPECT_FALSE(write_face_record(path, faulty, long_after));
    }
    // No write in this test succeeded, so a file at this path would be left over from a refused
    // one.
    EXPECT_FALSE(std::filesystem::exists(path));
}
#endif
