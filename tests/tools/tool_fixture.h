// Runs calculator-skin, ImageMagick's convert and the key-script driver in a
// temporary folder of the test's own, and reads back what they made.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/screen_geometry.h"
#include "tools/skin_maker/bmp_reader.h"
#include "tools/skin_maker/png_file.h"
#include "tools/skin_maker/skin_file.h"

namespace fs = std::filesystem;
using skin_maker::Image;

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// The colour of each pixel of a test picture.
typedef std::function<uint32_t(int x, int y)> Pattern;

inline Image pattern_image(const Pattern &pattern, int height,
                           int width = skin_maker::picture_width)
{
    Image image = skin_maker::blank_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = pattern(x, y);
    return image;
}

// Pixels where two pictures of the same size differ, or -1 for different sizes.
inline int wrong_pixels(const Image &a, const Image &b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int wrong = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        wrong += a.pixels[i] != b.pixels[i];
    return wrong;
}

// The rows of a screen capture from top, height rows high.
inline Image rows_of(const Image &screen, int top, int height)
{
    Image out = skin_maker::blank_image(screen.width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < screen.width; ++x)
            out.at(x, y) = screen.at(x, top + y);
    return out;
}

inline uint32_t u32_at(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

class ToolTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("tool_test_" + std::to_string(getpid()) + "_" +
                                           test->test_suite_name() + "_" + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string &name) const { return (dir / name).string(); }

    static ToolRun run(const std::string &command)
    {
        ToolRun r;
        char err_name[] = "/tmp/tool_test_err_XXXXXX";
        int fd = mkstemp(err_name);
        if (fd >= 0)
            close(fd);
        std::string full = command + " 2>" + err_name;
        FILE *pipe = popen(full.c_str(), "r");
        if (!pipe)
            return r;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            r.out.append(buffer, n);
        int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err_name);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        unlink(err_name);
        return r;
    }
    static ToolRun skin_tool(const std::string &args)
    {
        return run(std::string(CALC_SKIN_TOOL) + " " + args);
    }

    static bool have_convert() { return run("convert -version").status == 0; }

    void write_file(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::vector<uint8_t> read_file(const std::string &name) const
    {
        std::vector<uint8_t> bytes;
        skin_maker::read_whole_file(path(name), &bytes);
        return bytes;
    }
    // A binary PPM of the picture, for convert to turn into any other format.
    void write_ppm(const std::string &name, const Image &image) const
    {
        std::string bytes =
            "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
        for (uint32_t p : image.pixels) {
            bytes += (char)(p >> 16);
            bytes += (char)(p >> 8);
            bytes += (char)p;
        }
        write_file(name, bytes);
    }
    // convert [options] source.ppm target; target may start with a format, "BMP3:x.bmp"
    void convert(const Image &image, const std::string &options, const std::string &target) const
    {
        write_ppm("source.ppm", image);
        size_t colon = target.find(':');
        std::string format = colon == std::string::npos ? "" : target.substr(0, colon + 1);
        ToolRun r = run("convert " + path("source.ppm") + " " + options + " " + format +
                        path(target.substr(colon == std::string::npos ? 0 : colon + 1)));
        ASSERT_EQ(r.status, 0) << r.err;
        fs::remove(path("source.ppm"));
    }

    // Stores a settings record naming the skin in the configuration folder
    // config, as a previous run of the calculator would have left it.
    void store_skin_name(const std::string &config, const std::string &skin) const
    {
        fs::path folder = dir / config / "calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor";
        fs::create_directories(folder);
        std::string record(4 + 88, '\0');
        record[0] = 3;       // REG_BINARY, before the record's 88 bytes
        record[4 + 4] = 2;   // font_size
        record[4 + 12] = 6;  // precision
        auto put_name = [&](size_t at, const std::string &name) {
            for (size_t i = 0; i < name.size() && i < 15; ++i)
                record[4 + at + 2 * i] = name[i];
        };
        put_name(20, skin);
        put_name(56, "constant");
        std::ofstream(folder / "Options", std::ios::binary) << record;
    }

    struct Screen {
        ToolRun run;  // the driver's output: the entry line at the end
        Image image;  // the whole phone screen
    };
    // Runs the calculator (sp2002: the Smartphone 2002 build) on the headless
    // host with program folder folder and the skin stored, presses keys, and
    // captures the screen.
    Screen run_calculator(bool sp2002, const std::string &folder, const std::string &skin,
                          const std::string &keys = "")
    {
        static int runs = 0;
        std::string config = "config" + std::to_string(++runs);
        store_skin_name(config, skin);
        std::string png = path(config + ".png");
        Screen s;
        // set -f: the keys * and # are words, not patterns
        s.run =
            run("set -f; " + std::string(CALC_KEYS_PATH) + (sp2002 ? " --sp2002" : "") +
                " --folder " + folder + " --config " + path(config) + " --png " + png + " " + keys);
        std::string error;
        EXPECT_TRUE(skin_maker::read_png_any_size(png, &s.image, &error)) << error;
        return s;
    }
    // The bottom height rows of the client area, where a keypad picture stands.
    static Image keypad_rows(const Image &screen, int height)
    {
        return rows_of(screen, client_top + client_height - height, height);
    }

    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry &e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
};
