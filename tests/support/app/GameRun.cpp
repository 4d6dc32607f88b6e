/*
 * Starts the game as a child process, collects both of its output streams until they close, and
 * offers helpers that pick values out of the text, the preference database, screenshots and files
 * it left behind. A test typically makes a DataRoot, may build a changed content folder in it,
 * passes both to RunGame as arguments and then reads the results. Most readers answer a missing
 * file with an empty value, while malformed JSON throws.
 */
#include "app/GameRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace AppTesting {
namespace {

// Reads whatever one pipe holds into `into`; false once the writer has closed it.
bool Drain(int fd, std::string& into) {
    // Takes at most 4096 bytes a call. Anything left stays in the pipe, and the next poll reports
    // it again.
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) {
        into.append(buffer.data(), static_cast<std::size_t>(n));
        return true;
    }
    // Zero bytes means end of file. An interrupted read counts as still open, and other errors end
    // the stream like a close.
    return n < 0 && errno == EINTR;
}

// The arguments with the finished first-run tutorial stored, unless they store the steps themselves.
std::vector<std::string> WithTutorialsDone(const std::vector<std::string>& args) {
    // rfind with position 0 is a prefix test, so an argument that sets this key to any value
    // leaves the list untouched.
    for (const std::string& arg : args)
        if (arg.rfind("Tutorials/FinishedTutorials", 0) == 0) return args;
    std::vector<std::string> out = args;
    out.insert(out.begin(), {"--set-storage", R"(Tutorials/FinishedTutorials=["Handling"])"});
    return out;
}

} // namespace

// Watches both pipes in one loop, since a child blocked on a full error pipe would never finish
// its standard output. If a pipe cannot be made, the result keeps exitCode -1.
GameRun RunGame(const std::vector<std::string>& args, const RunOptions& options) {
    int out[2], err[2];
    if (::pipe(out) != 0) return {};
    if (::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {};
    }
    // Everything the child needs is made before the fork: a test's own threads (a loopback server) may
    // hold the allocator's lock at that moment, and the child must not allocate before its exec.
    std::string exe = RACER_APP_PATH;
    std::vector<std::string> copy = options.tutorialsDone ? WithTutorialsDone(args) : args;
    // These pointers refer into `exe` and `copy`, so neither string storage may change or go away
    // before the exec.
    std::vector<char*> argv{exe.data()};
    for (std::string& arg : copy)
        argv.push_back(arg.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // If execv fails, the child leaves with 127, which the caller sees as the exit code. _exit
    // skips the exit handlers and stream buffers inherited from the test process.
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now. While one stayed open, the reads below would
    // never reach end of file.
    GameRun run;
    // With no text to wait for, this starts as true and no signal is sent.
    bool signalled = options.signalWhen.empty();
    std::array<pollfd, 2> fds{pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
    std::array<std::string*, 2> into{&run.output, &run.errors};
    int open = 2;
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Any event leads to a read, including a hang-up without data, for which the read
            // returns zero and closes the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            if (!Drain(fds[i].fd, *into[i])) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the entry can stay and the indices still
                // match `into`.
                fds[i].fd = -1;
                --open;
            }
        }
        // Searches all text so far rather than the last chunk, so a marker split between two reads
        // is still found.
        if (!signalled && (run.output.find(options.signalWhen) != std::string::npos ||
                           run.errors.find(options.signalWhen) != std::string::npos)) {
            ::kill(pid, options.signal);
            signalled = true;
        }
    }
    // Only a failed poll leaves descriptors open here.
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 gives 3. An end by SIGTERM, signal 15, gives 143.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::filesystem::path PackagedContent() {
    // canonical resolves links and throws when the folder does not exist.
    return std::filesystem::canonical(std::filesystem::path(RACER_APP_PATH).parent_path() / "content");
}

std::filesystem::path PreferenceFile(const std::filesystem::path& dataRoot) {
    return dataRoot / "persistent" / "preferences.db";
}

std::map<std::string, std::string> ReadPreferences(const std::filesystem::path& dataRoot) {
    std::map<std::string, std::string> values;
    const std::filesystem::path file = PreferenceFile(dataRoot);
    if (!std::filesystem::exists(file)) return values;
    sqlite3* db = nullptr;
    // Read-write (never created): a file in write-ahead-log mode needs its shared-memory index.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return values;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto text = [&](int column) {
                // Reading bytes with their length keeps embedded zeros. A null pointer, given for
                // NULL or a zero-length value, becomes an empty string.
                const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
                const int size = sqlite3_column_bytes(statement, column);
                return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
            };
            values[text(0)] = text(1);
        }
    }
    // The statement goes first, because sqlite3_close refuses a connection with unfinalized
    // statements. Finalizing the null left by a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Advances by one character, so overlapping matches count: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string LineOf(const std::string& text, const std::string& head) {
    const std::size_t at = text.find(head);
    if (at == std::string::npos) return {};
    // Without a newline the length is larger than the rest, and substr cuts it at the end of the
    // text.
    return text.substr(at, text.find('\n', at) - at);
}

Picture LoadPicture(const std::string& file) {
    Picture picture;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so `rgba` has 4 bytes a pixel: 2x1 gives 8.
    stbi_uc* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels, pixels + 4 * picture.width * picture.height);
    stbi_image_free(pixels);
    return picture;
}

double FieldOf(const std::string& line, const std::string& name) {
    // The leading space keeps "coins" from matching "bonuscoins=".
    const std::size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return std::nan("");
    // Skips the space, the name and the equals sign. stod stops at the first character after the
    // number and throws when there is none.
    return std::stod(line.substr(at + name.size() + 2));
}

DataRoot::DataRoot() {
    std::string name = "racer-app";
    // Null when no test is running, and then the plain name is used.
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += '-';
        for (char c : std::string(test->test_suite_name()) + "-" + test->name())
            name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    }
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp writes the chosen letters over the X's in place, so `pattern` then holds the real
    // path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data root");
    _path = pattern;
}

DataRoot::~DataRoot() {
    // An exception leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::optional<std::filesystem::path> FindBelow(const std::filesystem::path& folder, const std::string& name) {
    if (!std::filesystem::exists(folder)) return std::nullopt;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == name) return entry.path();
    return std::nullopt;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // Every line has to be a document: parse throws on a blank one.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::filesystem::path ContentWithConfig(const std::filesystem::path& root,
                                        const std::function<void(nlohmann::json&)>& change) {
    const std::filesystem::path packaged = PackagedContent();
    const std::filesystem::path content = root / "content";
    // Core is a real folder, so the new config.json lands here and not, through a link, in the
    // packaged content. The links below throw if their names already exist, so a root serves one
    // call.
    std::filesystem::create_directories(content / "Core");
    for (const auto& entry : std::filesystem::directory_iterator(packaged))
        if (entry.path().filename() != "Core")
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()), content / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(packaged / "Core"))
        if (entry.path().filename() != "config.json")
            std::filesystem::create_symlink(std::filesystem::canonical(entry.path()), content / "Core" / entry.path().filename());
    nlohmann::json config = nlohmann::json::parse(ReadText(packaged / "Core" / "config.json"));
    change(config);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(content / "Core" / "config.json") << config.dump(1, '\t');
    return content;
}

std::filesystem::path VerboseContent(const std::filesystem::path& root) {
    return ContentWithConfig(root, [](nlohmann::json& config) {
        // Matches by prefix, so keys with any ending after the node name are changed.
        for (auto& [key, node] : config.items())
            if (key.rfind("Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode", 0) == 0)
                node["releaseBuildFilterSettings"]["typeFilter"] = 7;
    });
}

} // namespace AppTesting
