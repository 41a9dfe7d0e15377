// What Explorer and the taskbar read of every Windows program of the tree
// (manifest.rc.in): the icon group with its six sizes, and the version.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calc_version.h"

namespace {

// Reads the running test executable's own resources and compares them with the expected icon sizes
// and version texts. The icon test parses the raw group directory found by this helper, then has
// the system load an icon from it; the version test asks the version API about the executable's
// file. The pointer returned here belongs to the loaded module, so nobody frees it, and a failed
// lookup gives null with size 0.
const void *resource(LPCWSTR id, LPCWSTR type, DWORD *size)
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, id, type);
    HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    *size = loaded ? SizeofResource(self, found) : 0;
    return loaded ? LockResource(loaded) : nullptr;
}

TEST(Resources, TheIconGroupHoldsTheSixSizes)
{
    DWORD size = 0;
    // RT_GROUP_ICON, 14
    auto group =
        static_cast<const BYTE *>(resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14), &size));
    ASSERT_NE(group, nullptr) << "no icon group 1 (scripts/windows.sh draws the icon first)";
    ASSERT_GE(size, 6u);
    // The count is little-endian at offset 4 of a 6-byte header, and 14-byte entries follow: six
    // icons take 6 + 14 * 6 = 90 bytes.
    unsigned count = group[4] | group[5] << 8;
    ASSERT_EQ(size, 6 + 14 * count);
    std::set<int> sides;
    for (unsigned i = 0; i < count; ++i) {
        const BYTE *entry = group + 6 + 14 * i;
        sides.insert(entry[0] ? entry[0] : 256);  // 0 stands for 256
        EXPECT_EQ(entry[6] | entry[7] << 8, 32);  // bits per pixel
    }
    EXPECT_EQ(sides, (std::set<int>{16, 24, 32, 48, 64, 256}));
    // and the system makes a window icon of it at the size it shows
    EXPECT_NE(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0),
              nullptr);
}

TEST(Resources, TheVersionIsTheProjects)
{
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    DWORD ignored = 0, size = GetFileVersionInfoSizeW(self, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, info.data()));
    auto text = [&](const wchar_t *name) {
        // The query names one string table, so a text stored only under another table is not
        // found.
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        // The value found points into info, hence the copy below. A missing name yields an empty
        // string, which fails the comparison instead of dereferencing null.
        if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void **>(&value),
                            &length) ||
            !value)
            return std::string();
        std::string out;
        for (const wchar_t *c = value; *c; ++c)
            out += static_cast<char>(*c);
        return out;
    };
    EXPECT_EQ(text(L"ProductName"), "Calculator");
    EXPECT_EQ(text(L"FileVersion"), CALC_VERSION);
    EXPECT_EQ(text(L"FileDescription"), "Engineering calculator");
}

}  // namespace
