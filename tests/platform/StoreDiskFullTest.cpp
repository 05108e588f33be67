/*
 * Checks what the store reports and keeps when its disk runs out of space. Each test makes a
 * temporary folder, and a forked child mounts a tiny disk over it, fills it and runs the test's
 * body there. The body's result comes back only as an exit code, which the parent turns into a
 * pass, a failure or a skip. Bodies therefore return a bool and print details to stderr, since a
 * gtest expectation failing in the child would not reach the parent.
 */
#include "platform/sqlite/SqliteKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/TempFolder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using bagcheck_test::TempFolder;
using platform::SqliteKeyValueStore;

// The child could not get a disk of its own (no user namespaces here).
constexpr int c_NoSmallDisk = 77;

// The flush pushes the text to the kernel before the result is read, so a refused write to a /proc
// file gives false, as does a file that did not open.
bool WriteTo(const char* _File, const std::string& _Text)
{
    std::ofstream out(_File);
    out << _Text;
    return static_cast<bool>(out.flush());
}

// Runs _Body in a child process that sees a 256 KiB disk of its own at _Folder; the child's exit code.
int OnASmallDisk(const std::filesystem::path& _Folder, const std::function<bool()>& _Body)
{
    // Read before unshare: inside the new user namespace, the ids are unmapped until the maps are
    // written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The order matters. The new user namespace grants the right to mount, setgroups must be
        // denied before an unprivileged process may write gid_map, and making "/" private keeps
        // the tmpfs from spreading to the parent's mounts. With uid 1000 the map reads "0 1000 1":
        // root inside is user 1000 outside, for one id.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !WriteTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteTo("/proc/self/setgroups", "deny") ||
            !WriteTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", _Folder.c_str(), "tmpfs", 0, "size=256k") != 0)
            ::_exit(c_NoSmallDisk);
        ::_exit(_Body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which matches neither success nor the skip code, so a
    // crash fails the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes every free byte of the disk under _Folder.
void Fill(const std::filesystem::path& _Folder)
{
    const int descriptor = ::open((_Folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> block(4096, 'f');
    // Halves the block whenever a write fails or falls short, from 4096 down to 1 byte, so the
    // last gaps are taken too.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(descriptor, block.data(), size) == static_cast<ssize_t>(size))
        {
        }
    ::close(descriptor);
}

bool Says(const std::string& _Text, const std::string& _Part)
{
    if (_Text.find(_Part) != std::string::npos)
        return true;
    std::fprintf(stderr, "the message was: %s\n", _Text.c_str());
    return false;
}

// GTEST_SKIP returns only from this helper, so a test must do nothing after calling it.
void ExpectOnASmallDisk(const std::filesystem::path& _Folder, const std::function<bool()>& _Body)
{
    const int code = OnASmallDisk(_Folder, _Body);
    if (code == c_NoSmallDisk)
        GTEST_SKIP() << "no user namespace to mount a small disk in";
    EXPECT_EQ(code, 0);
}

// The player is told that the disk is full, not that the file is at fault.
TEST(StoreDiskFull, OpeningOnAFullDiskSaysTheDiskIsFull)
{
    TempFolder temp;
    ExpectOnASmallDisk(temp.Path(),
                       [&]
                       {
                           Fill(temp.Path());
                           std::string error;
                           engine::LogCapture log;
                           return SqliteKeyValueStore::Open(temp / "progress.db", &error) == nullptr &&
                                  Says(error, "Cannot open the store " + (temp / "progress.db").string() +
                                                  ": the disk is full. Free some space on it");
                       });
}

TEST(StoreDiskFull, SavingOnAFullDiskSaysTheDiskIsFull)
{
    TempFolder temp;
    ExpectOnASmallDisk(temp.Path(),
                       [&]
                       {
                           // Opened while there is still room, so that the failure comes from
                           // saving and not from opening.
                           std::unique_ptr<SqliteKeyValueStore> store =
                               SqliteKeyValueStore::Open(temp / "progress.db");
                           if (!store)
                               return false;
                           store->SetInt("Gold", 10);
                           Fill(temp.Path());
                           engine::LogCapture log;
                           // The first writes may still fit in space the store already holds. 200
                           // values of 4000 bytes are 800,000 bytes, about three times the whole
                           // disk.
                           for (int i = 0; i < 200 && log.Texts(engine::LogLevel::ERROR).empty(); ++i)
                               store->SetString("Key" + std::to_string(i), std::string(4000, 'x'));
                           const std::vector<std::string> errors = log.Texts(engine::LogLevel::ERROR);
                           return !errors.empty() && Says(errors[0], ": the disk is full. The game goes on");
                       });
}

// An action the full disk cannot take is not kept in part: the store holds what it held before.
TEST(StoreDiskFull, AnActionThatCannotBeSavedWholeIsNotSavedAtAll)
{
    TempFolder temp;
    ExpectOnASmallDisk(temp.Path(),
                       [&]
                       {
                           const std::filesystem::path file = temp / "progress.db";
                           {
                               std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(file);
                               if (!store)
                                   return false;
                               store->SetInt("Gold", 10);
                               Fill(temp.Path());
                               engine::LogCapture log;
                               store->BeginScope();
                               store->SetInt("Gold", 5);
                               // Writes inside a scope may wait in memory, so this allows far more
                               // of them, about 8 MB.
                               for (int i = 0; i < 2000 && log.Texts(engine::LogLevel::ERROR).empty(); ++i)
                                   store->SetString("Key" + std::to_string(i), std::string(4000, 'x'));
                               // Comes after the failure or just before the scope ends, and must
                               // be dropped with the rest.
                               store->SetInt("NEW_LINE", 1);
                               store->EndScope();
                               // Checked after EndScope, as the error may come only there. Without
                               // one, nothing was refused and the test would prove nothing.
                               if (log.Texts(engine::LogLevel::ERROR).empty())
                                   return false;
                           }
                           // Frees room for the reopening. The first store was closed by the end
                           // of its block, so the values below come from the file.
                           std::filesystem::remove(temp / "filler");
                           std::unique_ptr<SqliteKeyValueStore> store = SqliteKeyValueStore::Open(file);
                           return store && store->GetInt("Gold") == 10 && !store->HasKey("Key0") &&
                                  !store->HasKey("NEW_LINE");
                       });
}

} // namespace
