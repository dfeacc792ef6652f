// Reading and writing whole files: what is not a regular file, long names, saves that race
// and saves cut short by a signal, with the nameless temporary and with the named one.
#include "document/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

// Takes the characters as they are, with no terminating zero added, so the result can be compared
// directly with what a file holds.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Follows symbolic links, so for a link this is the mode of its target. The mask keeps the
// permission bits with set-user-ID, set-group-ID and sticky, and drops the file type. If stat
// fails, the expectation is recorded and the zeroed struct gives 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

// The two kinds of temporary file a write can use.
struct Temporary {
    const char* what;
    bool nameless;
};
// The tests loop over both, because each kind has its own way of reaching the final name and of
// being cleared away, while the outcome must be the same.
constexpr Temporary kTemporaries[] = {{"nameless temporary", true}, {"named temporary", false}};

FileWriteOptions Options(const Temporary& temporary, bool replace) {
    FileWriteOptions options;
    options.replaceExisting = replace;
    options.namelessTemporary = temporary.nameless;
    return options;
}

// Google Test builds a new fixture for each test, so each one starts with a temporary folder of
// its own.
class FileIo : public ::testing::Test {
protected:
    // Every name in the folder, hidden ones too: a temporary left behind shows here.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is read in no particular order, so the names are sorted to be comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The things that are not regular files, by name in the folder; a device only for root.
    std::vector<std::string> MakeSpecialFiles() const {
        std::vector<std::string> made = {"fifo", "socket", "folder", "link-to-fifo",
                                         "link-to-nothing"};
        EXPECT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
        // Binding creates the socket's name in the folder. That name stays after the descriptor is
        // closed, so no listener is needed.
        const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = (dir / "socket").string();
        // Copies at most one byte less than the field holds. The struct was zeroed, so the path
        // stays terminated.
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(sock);
        fs::create_directory(dir / "folder");
        // The targets are relative and are resolved from the folder that holds the link, not from
        // the working directory.
        fs::create_symlink("fifo", dir / "link-to-fifo");
        fs::create_symlink("nothing", dir / "link-to-nothing");
        // The null device's numbers, in the test's own folder.
        if (mknod((dir / "device").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0) {
            // Listed only if it could be made. Without the right to create devices the tests go on
            // with the other five names.
            made.push_back("device");
        }
        return made;
    }

    // Must be declared before dir, which is a reference obtained from it: members are initialised
    // in the order of declaration.
    const CTempFolder folder;
    const fs::path& dir = folder.Path();
};

// The words expected when such a name is refused for writing. A link to the pipe gets the pipe's
// words because the link is followed. Any name not matched above the last return is taken for the
// dangling link.
const char* KindWords(const std::string& name) {
    if (name == "fifo" || name == "link-to-fifo") {
        return "it is a named pipe (FIFO), not a regular file";
    }
    if (name == "socket") {
        return "it is a socket, not a regular file";
    }
    if (name == "folder") {
        return "it is a folder, not a file";
    }
    if (name == "device") {
        return "it is a device, not a regular file";
    }
    return "it is a symbolic link to 'nothing', which does not exist";
}

}  // namespace

TEST_F(FileIo, OnlyRegularFilesAreReadAndNothingWaits) {
    const std::vector<std::string> special = MakeSpecialFiles();
    // A pipe without a writer would block the open for ever: fail loudly instead.
    alarm(20);
    for (const std::string& name : special) {
        SCOPED_TRACE(name);
        const FileBytes file = ReadFileBytes((dir / name).string(), 100);
        EXPECT_FALSE(file.bytes);
        // A dangling link is the one case where reading and writing differ: for a reader there is
        // simply no file, while a writer is told about the link and its target.
        const std::string words =
            name == "link-to-nothing" ? "there is no such file" : KindWords(name);
        EXPECT_EQ(file.error, words);
    }
    // Cancels the timer, which would otherwise go off later and end the whole test process,
    // perhaps in an unrelated test.
    alarm(0);
    WriteBytes(dir / "plain", Bytes("plain"));
    fs::create_symlink("plain", dir / "link-to-plain");
    // A link as such is no reason to refuse: what counts is the kind of file it leads to.
    EXPECT_EQ(ReadFileBytes((dir / "link-to-plain").string(), 100).bytes, Bytes("plain"));
}

// One set of special files serves all the combinations, since no attempt may change it. The early
// inspection and the write itself must both refuse, whether or not replacing is allowed.
TEST_F(FileIo, OnlyRegularFilesAreReplaced) {
    const std::vector<std::string> special = MakeSpecialFiles();
    const std::vector<std::string> before = Listing();
    for (const Temporary& temporary : kTemporaries) {
        for (const bool replace : {true, false}) {
            for (const std::string& name : special) {
                SCOPED_TRACE(std::string(temporary.what) + ", " + name +
                             (replace ? ", replacing" : ", keeping"));
                EXPECT_EQ(InspectWriteTarget((dir / name).string()).kind,
                          WriteTarget::Kind::Refused);
                const FileWriteResult result = WriteFileSafely((dir / name).string(), Bytes("new"),
                                                               Options(temporary, replace));
                EXPECT_EQ(result.error, KindWords(name));
                // With replacing off these names do exist, yet the refusal must be about their
                // kind. Otherwise a caller could offer to replace something that would be refused
                // again.
                EXPECT_FALSE(result.exists);
                EXPECT_EQ(Listing(), before);
            }
        }
    }
    // The listing compares names only. A rename over the pipe or a link would leave the same names
    // with regular files behind them, so the kinds are checked as well.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-fifo"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-nothing"));
    EXPECT_TRUE(fs::is_socket(dir / "socket"));
}

TEST_F(FileIo, NewFilesReplacedFilesAndKeptFiles) {
    // The mask can be read only by setting it, so it is set to an arbitrary value and put back at
    // once.
    const mode_t mask = umask(022);
    umask(mask);
    for (const Temporary& temporary : kTemporaries) {
        SCOPED_TRACE(temporary.what);
        // The second kind of temporary starts from an empty folder, or its first write would be
        // refused because the file exists.
        fs::remove_all(dir);
        fs::create_directory(dir);

        // A new file, with the permissions a new file gets.
        ASSERT_TRUE(
            WriteFileSafely((dir / "new").string(), Bytes("one"), Options(temporary, false)).ok());
        EXPECT_EQ(ReadBytes(dir / "new"), Bytes("one"));
        // With a mask of 022 this is 0644. A temporary created with tighter permissions must
        // therefore get the usual ones before it takes the final name.
        EXPECT_EQ(ModeOf(dir / "new"), 0666 & ~mask);

        // Kept: refused as existing, through a link too.
        fs::create_symlink("new", dir / "link");
        for (const char* name : {"new", "link"}) {
            const FileWriteResult kept =
                WriteFileSafely((dir / name).string(), Bytes("two"), Options(temporary, false));
            EXPECT_FALSE(kept.ok());
            EXPECT_TRUE(kept.exists);
            EXPECT_EQ(kept.error, "it exists already");
        }
        EXPECT_EQ(ReadBytes(dir / "new"), Bytes("one"));

        // Replaced through the link: the link stays, the file keeps its permissions.
        fs::permissions(dir / "new",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        ASSERT_TRUE(
            WriteFileSafely((dir / "link").string(), Bytes("three"), Options(temporary, true))
                .ok());
        // Renaming the temporary onto the link's own name would turn the link into a regular file,
        // so the write has to work on the name the link leads to.
        EXPECT_TRUE(fs::is_symlink(dir / "link"));
        EXPECT_EQ(ReadBytes(dir / "new"), Bytes("three"));
        // Owner read and write with group read is 0640, whereas a new file under a mask of 022
        // gets 0644. The replacement is a new file, so the old mode must be carried over to it.
        EXPECT_EQ(ModeOf(dir / "new"), 0640u);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"link", "new"}));
    }
}

TEST_F(FileIo, NamesAsLongAsTheFolderTakes) {
    struct Case {
        std::size_t length;
        bool ok;
    };
    // The usual limit for one name is 255 bytes. At exactly 255, a temporary named by adding to
    // the target's name would no longer fit, so a legal target must not fail on that account. One
    // byte more has to be refused.
    const Case cases[] = {{244, true}, {255, true}, {256, false}};
    for (const Temporary& temporary : kTemporaries) {
        for (const bool replace : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(temporary.what) + ", " + std::to_string(c.length));
                const std::string name(c.length, 'n');
                const FileWriteResult result =
                    WriteFileSafely((dir / name).string(), Bytes("x"), Options(temporary, replace));
                EXPECT_EQ(result.ok(), c.ok) << result.error;
                if (!c.ok) {
                    EXPECT_EQ(result.error,
                              "the name is longer than the file system allows: choose a "
                              "shorter one");
                }
                EXPECT_EQ(Listing(),
                          c.ok ? std::vector<std::string>{name} : std::vector<std::string>{});
                // Removing the name of 256 bytes fails too. The overload with an error code keeps
                // that from throwing, and the next length starts with an empty folder.
                std::error_code ignored;
                fs::remove(dir / name, ignored);
            }
        }
    }
}

TEST_F(FileIo, OfManyWritersThatKeepFilesExactlyOneMakesIt) {
    constexpr int kWriters = 16;
    for (const Temporary& temporary : kTemporaries) {
        SCOPED_TRACE(temporary.what);
        const std::string target = (dir / "race").string();
        fs::remove(target);
        // Sized in advance with one slot for each thread, so the threads write without a lock and
        // the vector never moves.
        std::vector<FileWriteResult> results(kWriters);
        std::vector<std::thread> writers;
        std::atomic<bool> go{false};
        for (int i = 0; i < kWriters; ++i) {
            writers.emplace_back([&, i] {
                // The threads spin until all have been created. Without this the first could
                // finish before the last exists, and there would be no race.
                while (!go) {
                }
                results[static_cast<std::size_t>(i)] = WriteFileSafely(
                    target, Bytes("writer " + std::to_string(i)), Options(temporary, false));
            });
        }
        go = true;
        // The results may be read only after the joins, which also make the threads' writes
        // visible here.
        for (std::thread& writer : writers) {
            writer.join();
        }
        const auto winner = std::find_if(results.begin(), results.end(),
                                         [](const FileWriteResult& r) { return r.ok(); });
        ASSERT_NE(winner, results.end());
        // One success was found above, so 15 refusals as existing account for all 16 writers:
        // there is no second success and no other kind of error.
        EXPECT_EQ(std::count_if(results.begin(), results.end(),
                                [](const FileWriteResult& r) { return r.exists; }),
                  kWriters - 1);
        // Each writer has its own text, so this shows that the file belongs to the one that
        // reported success and that no loser overwrote it.
        EXPECT_EQ(ReadBytes(target),
                  Bytes("writer " + std::to_string(std::distance(results.begin(), winner))));
        EXPECT_EQ(Listing(), std::vector<std::string>{"race"});
    }
}

// A process that replaces one file again and again until a signal ends it: the file is then
// whole, one version or the other, and nothing else is in the folder.
TEST_F(FileIo, ASignalDuringASaveLeavesNoTemporary) {
    // Large enough that a save takes a while, so that the signal falls inside one.
    const std::vector<std::uint8_t> first(8 << 20, 'a');
    // The same size as the first, 8,388,608 bytes, but another letter, so a mixture of the two
    // would match neither.
    const std::vector<std::uint8_t> second(8 << 20, 'b');
    const std::string target = (dir / "case.tqx").string();
    for (const Temporary& temporary : kTemporaries) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(temporary.what) + ", " + strsignal(signal));
            int ready[2];
            // The child reports through this pipe that its first save is done. The signal then
            // comes when a whole file is surely in place.
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child never leaves this block: it ends by the signal or by _exit. That matters
            // because it has a copy of the fixture, whose clean-up must run in the parent alone.
            if (child == 0) {
                close(ready[0]);
                for (long round = 0;; ++round) {
                    if (!WriteFileSafely(target, round % 2 ? second : first,
                                         Options(temporary, true))
                             .ok()) {
                        _exit(1);
                    }
                    // Only the first round reports. The parent closes its end after one byte, and
                    // a later write would raise SIGPIPE and end the child with the wrong signal.
                    if (round == 0) {
                        [[maybe_unused]] const auto n = write(ready[1], "r", 1);
                    }
                }
            }
            // With the parent's copy of the writing end closed, a child that dies early makes the
            // read return 0 and the test fail. Left open, the read would wait for ever.
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            close(ready[0]);
            // Twenty milliseconds let the child get on with further rounds, so the signal does not
            // fall at the same early point.
            usleep(20000);
            kill(child, signal);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // The child must die of the signal itself. Clearing up and then exiting with a status
            // would not do, nor would the exit with 1 after a failed save.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
            EXPECT_EQ(Listing(), std::vector<std::string>{"case.tqx"});
            const std::vector<std::uint8_t> left = ReadBytes(target);
            EXPECT_TRUE(left == first || left == second) << left.size();
        }
    }
    // The process's own handling of the signals is back once a save is over.
    ASSERT_TRUE(WriteFileSafely(target, first).ok());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A null new action makes sigaction report the current one without changing it.
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal);
    }
}

TEST_F(FileIo, AFileWrittenInPiecesIsInPlaceOnlyOnceCommitted) {
    const std::string first = "a,b\n";
    // A small piece and then one of 100,000 bytes, so the file is put together from writes of very
    // different size.
    const std::string second(100000, 'x');
    for (const Temporary& temporary : kTemporaries) {
        SCOPED_TRACE(temporary.what);
        const fs::path path = dir / "table.csv";
        WriteBytes(path, Bytes("old"));
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        {
            CSafeFileWriter file(path.string(), Options(temporary, true));
            ASSERT_TRUE(file.Open().ok());
            ASSERT_TRUE(file.Write(Bytes(first)).ok());
            ASSERT_TRUE(file.Write(Bytes(second)).ok());
            // Until the commit, anyone who opens the path still gets the old content, even though
            // both pieces have been written.
            EXPECT_EQ(ReadBytes(path), Bytes("old"));
            ASSERT_TRUE(file.Commit().ok());
        }
        EXPECT_EQ(ReadBytes(path), Bytes(first + second));
        EXPECT_EQ(ModeOf(path), 0600u);
        EXPECT_EQ(Listing(), std::vector<std::string>{"table.csv"});

        // Dropped before the commit: the file is as it was, and no temporary is left.
        {
            // Here the writer goes out of scope without a commit. Its destructor has to discard
            // what was written and leave the target alone.
            CSafeFileWriter file(path.string(), Options(temporary, true));
            ASSERT_TRUE(file.Open().ok());
            ASSERT_TRUE(file.Write(Bytes("half a ta")).ok());
        }
        EXPECT_EQ(ReadBytes(path), Bytes(first + second));
        EXPECT_EQ(Listing(), std::vector<std::string>{"table.csv"});
        fs::remove(path);

        // A new file that is to be kept, and one whose folder is missing.
        {
            CSafeFileWriter file((dir / "new.csv").string(), Options(temporary, false));
            ASSERT_TRUE(file.Open().ok());
            ASSERT_TRUE(file.Write(Bytes(first)).ok());
            ASSERT_TRUE(file.Commit().ok());
        }
        EXPECT_EQ(ReadBytes(dir / "new.csv"), Bytes(first));
        // A failed Open must leave the writer in a state where Write and Commit report failure
        // too, so a caller that checks only the last step still learns of it.
        CSafeFileWriter nowhere((dir / "none" / "t.csv").string(), Options(temporary, true));
        EXPECT_NE(nowhere.Open().error.find("does not exist"), std::string::npos);
        EXPECT_FALSE(nowhere.Write(Bytes("x")).ok());
        EXPECT_FALSE(nowhere.Commit().ok());
        fs::remove(dir / "new.csv");
        // Also shows that the failed writer did not create the missing folder.
        EXPECT_TRUE(Listing().empty());
    }
}
