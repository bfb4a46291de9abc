// mfc_utils::nearest_existing_dir and the initial_dir setter, on real folders of the
// Wine prefix and a folder tree made for the test.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// <temp>\mfc_utils_folders_<pid>\Data\file.txt, removed again at the end.
class FolderTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = L"";
        ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
        // GetTempPathW returns a path that ends in a backslash, so the name is appended directly.
        // The process id keeps test programs that run at the same time apart.
        base = std::wstring(temp) + L"mfc_utils_folders_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(base.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((base + L"Data").c_str(), nullptr));
        HANDLE file = CreateFileW((base + L"Data\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        // The file was opened without sharing, so an open handle would keep TearDown from deleting
        // it.
        CloseHandle(file);
    }
    void TearDown() override
    {
        // From the inside out, since RemoveDirectoryW refuses a folder that is not empty.
        DeleteFileW((base + L"Data\\file.txt").c_str());
        RemoveDirectoryW((base + L"Data").c_str());
        RemoveDirectoryW(base.c_str());
    }

    std::wstring base;
};

struct DirCase {
    std::wstring path;
    std::wstring expected;
};

} // namespace

TEST_F(FolderTree, NearestExistingFolderOfEachKindOfPath)
{
    std::wstring deep = base + L"Data";
    // Makes a path of at least 100000 characters, far beyond MAX_PATH, whose missing parts must
    // all be stripped to get back to Data.
    while (deep.size() < 100000)
        deep += L"\\missing";
    // A folder that is found comes back with one backslash at its end, whether the input had none,
    // two or a forward slash.
    const std::wstring data = base + L"Data\\";
    const DirCase cases[] = {
        {base + L"Data", data},
        {base + L"Data\\\\", data},
        {base + L"Data/", data},
        {base + L"Data\\missing\\file.txt", data},
        {base + L"Data\\file.txt", data},                 // an existing file
        {deep, data},
        {L"C:\\windows\\system32", L"C:\\windows\\system32\\"},
        {L"C:/windows/missing/x.txt", L"C:/windows\\"},   // inner forward slashes stay
        {L"C:\\", L"C:\\"},
        {L"C:\\no such folder\\x", L"C:\\"},
        {L"Q:\\missing", L""},                            // no such drive
        {L"no_such_name.txt", L""},
        {L"", L""},
        {L"/", L"\\"},
        {L"\\", L"\\"},
        {L"\\\\", L""},
        {L"\\no_such_top\\x", L"\\"},
    };
    for (const DirCase& c : cases) {
        // The trace is cut to 80 characters, or a failure of the long path would print all of it.
        SCOPED_TRACE(::testing::Message() << "path \"" << std::string(c.path.begin(), c.path.begin() + std::min<size_t>(c.path.size(), 80)) << "\"");
        EXPECT_EQ(c.expected, mfc_utils::nearest_existing_dir(c.path));

        mfc_utils::BrowseForFolder browser(nullptr);
        // The setter stores the nearest existing folder and not the path it was given, so the
        // getter must agree with the free function in every case.
        browser.initial_dir(c.path);
        EXPECT_EQ(c.expected, browser.initial_dir());
    }
}
