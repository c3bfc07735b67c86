// The save respects the file it replaces: its permissions, its kind, its mode and owner.
// The checks hold for the superuser too (a file that grants nobody writing is not
// written), and the case that needs a folder the user cannot write runs as an ordinary
// user when the tests run as the superuser.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>
#include <functional>

#include "config/config_file.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include "support/run_process.h"
#endif

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

#ifndef _WIN32
mode_t modeOf(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode : 0;
}

struct SaveCase {
    const char* label;
    std::function<fs::path(const TempDir&)> make;  // the path the save is given
    bool saved;
    std::function<void(const TempDir&)> check;
};

TEST(ConfigSave, TheFileDecidesHowItIsWritten)
{
    const SaveCase cases[] = {
        {"unreadable and unwritable (000) is left as it is",
         [](const TempDir& dir) {
             const auto file = dir.write("Quorvane.cfg", "/kept/root");
             fs::permissions(file, fs::perms::none);
             return file;
         },
         false,
         [](const TempDir& dir) {
             EXPECT_EQ(modeOf(dir / "Quorvane.cfg") & 07777, 0u);
             fs::permissions(dir / "Quorvane.cfg", fs::perms::owner_read);
             EXPECT_EQ(readBytes(dir / "Quorvane.cfg"), "/kept/root");
         }},
        {"read-only (0444) is left as it is",
         [](const TempDir& dir) {
             const auto file = dir.write("Quorvane.cfg", "/kept/root");
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return file;
         },
         false, [](const TempDir& dir) { EXPECT_EQ(readBytes(dir / "Quorvane.cfg"), "/kept/root"); }},
        {"the new file keeps the mode (0640) and the owner",
         [](const TempDir& dir) {
             const auto file = dir.write("Quorvane.cfg", "/old");
             fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             return file;
         },
         true,
         [](const TempDir& dir) {
             EXPECT_EQ(readBytes(dir / "Quorvane.cfg"), "/new/root");
             EXPECT_EQ(modeOf(dir / "Quorvane.cfg") & 07777, 0640u);
             struct stat status {};
             ASSERT_EQ(::stat((dir / "Quorvane.cfg").c_str(), &status), 0);
             EXPECT_EQ(status.st_uid, ::geteuid());
         }},
        {"a link to a character device writes the device, which stays one",
         [](const TempDir& dir) {
             fs::create_symlink("/dev/null", dir / "Quorvane.cfg");
             return dir / "Quorvane.cfg";
         },
         true,
         [](const TempDir& dir) {
             EXPECT_TRUE(fs::is_symlink(dir / "Quorvane.cfg"));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"a named pipe nobody reads is not waited for and stays one",
         [](const TempDir& dir) {
             EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
             fs::create_symlink(dir / "pipe", dir / "Quorvane.cfg");
             return dir / "Quorvane.cfg";
         },
         false, [](const TempDir& dir) { EXPECT_TRUE(fs::is_fifo(dir / "pipe")); }},
        {"a directory is not written",
         [](const TempDir& dir) {
             fs::create_directory(dir / "Quorvane.cfg");
             return dir / "Quorvane.cfg";
         },
         false, [](const TempDir& dir) { EXPECT_TRUE(fs::is_directory(dir / "Quorvane.cfg")); }},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const fs::path file = c.make(dir);
        EXPECT_EQ(writeConfigFile(file, "/new/root"), c.saved);
        c.check(dir);
        EXPECT_FALSE(fs::exists(dir / "Quorvane.cfg.tmp"));
    }
}

// A writable file in a folder the user cannot write: no temporary file can be made
// beside it, so the file is written where it stands. The superuser may write any folder,
// so then the save runs as the user nobody.
TEST(ConfigSave, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    TempDir dir;
    const fs::path folder = dir / "ro";
    fs::create_directory(folder);
    const fs::path file = folder / "Quorvane.cfg";
    {
        std::ofstream(file) << "/old/and/longer/root";
    }
    std::vector<std::string> command{QV_CONFIG_WRITE_PROBE, file.string(), "/new/root"};  // shorter: the rest goes
    if (::geteuid() == 0) {
        constexpr int kNobody = 65534;
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        command.insert(command.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
        command.insert(command.begin(), "/usr/bin/setpriv");
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string program = command.front();
    const auto run = test::runProcess(program, {command.begin() + 1, command.end()});
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(run.out, "saved\n") << run.err;
    EXPECT_EQ(readBytes(file), "/new/root");
}
#endif

}  // namespace
}  // namespace qv
