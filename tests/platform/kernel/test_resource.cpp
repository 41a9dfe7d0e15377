// Resources: strings and raw data looked up by number through chained tables.
#include "tests/platform/fixture.h"

namespace {

// Four words, eight bytes in all. The raw data test checks that size and reads the last word back.
const WORD bar_record[] = {101, 2, 0xFFFE, 40016};
const ResourceEntry base_entries[] = {
    {6, 103, u"Vaze Dido", 0},
    {10, 101, bar_record, sizeof bar_record},
};
// Number 103 is repeated on purpose: the table that comes first in the chain must win, so this
// text must not turn up.
const ResourceEntry extra_entries[] = {
    {6, 40002, u"Настройки", 0},
    {6, 103, u"shadowed", 0},
};
const ResourceTable extra = {extra_entries, 2, nullptr};
// A lookup starts here and goes on to extra, whose null link ends the chain.
const ResourceTable base = {base_entries, 2, &extra};

using ResourceTest = PlatformTest;

TEST_F(ResourceTest, LoadStringCopiesWithinTheBufferAndFollowsTheChain)
{
    HINSTANCE inst = instance_from_resources(&base);
    struct Case {
        UINT id;
        int size;
        int result;
        std::u16string text;
    };
    // The size counts the terminator: with 5 there is room for the four characters of "Vaze", and
    // the result is 4.
    const Case cases[] = {
        {103, 20, 9, u"Vaze Dido"},
        {103, 5, 4, u"Vaze"},  // cut to fit with its terminator
        {40002, 20, 9, u"Настройки"},
        {999, 20, 0, u"untouched"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Refilled for each case, so a missing number can be seen to leave the buffer as it was.
        WCHAR buffer[20] = u"untouched";
        EXPECT_EQ(LoadStringW(inst, c.id, buffer, c.size), c.result);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
    EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x42), 103, nullptr, 0), 0);
}

TEST_F(ResourceTest, RawDataByNumber)
{
    HINSTANCE inst = instance_from_resources(&base);
    // MAKEINTRESOURCEW carries the number inside the pointer argument. The real string passed
    // further down is a name, and no entry matches it.
    HRSRC r = FindResourceW(inst, MAKEINTRESOURCEW(101), RT_RCDATA);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(inst, r), sizeof bar_record);
    auto words = static_cast<const WORD *>(LockResource(LoadResource(inst, r)));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words[3], 40016);
    EXPECT_EQ(FindResourceW(inst, MAKEINTRESOURCEW(102), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResourceW(inst, u"named", RT_RCDATA), nullptr);
    // A handle that FindResourceW did not return gives null here, and a null one has size 0.
    EXPECT_EQ(LoadResource(inst, reinterpret_cast<HRSRC>(0x1234)), nullptr);
    EXPECT_EQ(SizeofResource(inst, nullptr), 0u);
}

}  // namespace
