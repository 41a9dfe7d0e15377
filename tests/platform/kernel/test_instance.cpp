// Single instance: named mutexes as per-user locks, here and in a pretend
// second process.
#include "tests/platform/fixture.h"

namespace {

using InstanceTest = PlatformTest;

TEST_F(InstanceTest, ASecondMutexOfTheSameNameAlreadyExists)
{
    // Both creations hand back a valid handle, so only GetLastError tells a new mutex from an
    // existing one. It has to be read before another call can change it.
    HANDLE first = CreateMutexW(nullptr, FALSE, u"MirovelCalc");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(headless_lock_held("MirovelCalc"));
    HANDLE second = CreateMutexW(nullptr, FALSE, u"MirovelCalc");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CloseHandle(first));
    // The handle value is stale by now, and closing it again must report failure.
    EXPECT_FALSE(CloseHandle(first));
    CreateMutexW(nullptr, FALSE, u"MirovelCalc");  // every handle closed: made anew
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(InstanceTest, AMutexHeldByAnotherProcessAlreadyExists)
{
    // Another holder does not make creation fail: the handle below is valid and only the last
    // error differs.
    headless_set_lock_held_elsewhere("MirovelCalc", true);
    HANDLE h = CreateMutexW(nullptr, FALSE, u"MirovelCalc");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(CloseHandle(h));
    headless_set_lock_held_elsewhere("MirovelCalc", false);  // that process ended
    // The handle was closed and the other holder cleared, so the name is free. This handle stays
    // open, which is why the lock counts as held below.
    CreateMutexW(nullptr, FALSE, u"MirovelCalc");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(headless_lock_held("MirovelCalc"));
}

TEST_F(InstanceTest, OtherNamesAndUnnamedMutexesAreIndependent)
{
    CreateMutexW(nullptr, FALSE, u"MirovelCalc");
    CreateMutexW(nullptr, FALSE, u"Other");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // A null name matches no existing mutex, even with two named ones open.
    CreateMutexW(nullptr, FALSE, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

}  // namespace
