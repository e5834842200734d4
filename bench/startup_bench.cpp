// Start-up of the app next to a bare Qt Widgets window (a QMainWindow with a
// QLabel), both started the same way: a new process with the offscreen
// platform, in an empty home folder of its own (first start: the server
// set-up page), until its main window has painted for the first time. The
// probe library (startup_probe.cpp) reports that moment with the resident
// memory then and ends the process. The two programs take turns, so a change
// in the machine's load falls on both; goals: time at most 1.3 times the bare
// window's, memory at most 1.5 times.
//
//   startup_bench [--runs N]      (12 by default, after one warm-up run each)
//                 [--seed DIR]    the files of DIR copied into each home first,
//                                 outside the timing (snapshot_home writes one
//                                 with a server set up and stored snapshots)

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// What each home holds before the program starts; empty for a first start.
std::filesystem::path g_seed;

struct Sample {
    double ms = 0;
    double residentMiB = 0;
    // User and system time of the process, which a busy machine disturbs
    // less than the time on the clock.
    double cpuMs = 0;
};

// An empty home folder with the XDG folders inside it and no session bus,
// so no run reads or writes the settings, boxes or key ring of whoever runs it.
struct Home {
    std::filesystem::path path;

    Home()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brevalo-startup.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        path = pattern;
        for (const char *sub : {".config", ".local/share", ".local/state", ".cache", "runtime"})
            std::filesystem::create_directories(path / sub);
        std::filesystem::permissions(path / "runtime", std::filesystem::perms::owner_all);
        if (!g_seed.empty())
            std::filesystem::copy(g_seed, path,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    ~Home()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::vector<std::string> environmentFor(const Home &home, int probeFd)
{
    const std::map<std::string, std::string> set{
        {"HOME", home.path.string()},
        {"XDG_CONFIG_HOME", (home.path / ".config").string()},
        {"XDG_DATA_HOME", (home.path / ".local/share").string()},
        {"XDG_STATE_HOME", (home.path / ".local/state").string()},
        {"XDG_CACHE_HOME", (home.path / ".cache").string()},
        {"XDG_RUNTIME_DIR", (home.path / "runtime").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home.path / "runtime/no-bus").string()},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"LD_PRELOAD", BREVALO_STARTUP_PROBE},
        {"BREVALO_STARTUP_PROBE_FD", std::to_string(probeFd)},
    };
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!set.count(name) && name != "DISPLAY" && name != "WAYLAND_DISPLAY")
            environment.push_back(text);
    }
    for (const auto &[name, value] : set)
        environment.push_back(name + "=" + value);
    return environment;
}

// One start of the program, to its first paint.
std::optional<Sample> startOnce(const char *program)
{
    constexpr int kProbeFd = 3;
    // Both ends closed in the child but for the copy of the writing end on
    // kProbeFd; kept above it so that the copy cannot land on one of them.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    for (int &fd : pipeFds) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
        ::close(fd);
        fd = moved;
    }
    const Home home;
    std::vector<std::string> environment = environmentFor(home, kProbeFd);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kProbeFd);
    posix_spawn_file_actions_addchdir_np(&actions, home.path.c_str());

    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t child = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "Could not start %s: %s\n", program, std::strerror(spawned));
        ::close(pipeFds[0]);
        return std::nullopt;
    }

    std::string line;
    pollfd wait{pipeFds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&wait, 1, 30000) > 0) {
        char buffer[128];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, size_t(n));
    }
    const auto painted = std::chrono::steady_clock::now();
    ::close(pipeFds[0]);
    if (line.find('\n') == std::string::npos)
        ::kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double cpuMs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e3 +
                         (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1e3;

    long long kib = 0;
    if (std::sscanf(line.c_str(), "painted %lld", &kib) != 1) {
        std::fprintf(stderr, "%s ended before its window painted (status %d)\n", program, status);
        return std::nullopt;
    }
    return Sample{std::chrono::duration<double, std::milli>(painted - started).count(), double(kib) / 1024.0,
                  cpuMs};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 12;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            g_seed = argv[++i];
    }
    const char *programs[] = {BREVALO_BARE_WINDOW, BREVALO_APP};
    const char *names[] = {"bare window", "app"};

    // One start each first: the files they load come into the page cache.
    for (const char *program : programs) {
        if (!startOnce(program))
            return 1;
    }
    std::vector<double> ms[2], mib[2], cpu[2];
    std::printf("%4s | %12s %12s | %12s %12s\n", "run", "bare ms", "bare MiB", "app ms", "app MiB");
    for (int run = 0; run < runs; ++run) {
        Sample samples[2];
        // Alternating which goes first as well.
        for (int k = 0; k < 2; ++k) {
            const int which = (run % 2 == 0) ? k : 1 - k;
            const std::optional<Sample> sample = startOnce(programs[which]);
            if (!sample)
                return 1;
            samples[which] = *sample;
            ms[which].push_back(sample->ms);
            mib[which].push_back(sample->residentMiB);
            cpu[which].push_back(sample->cpuMs);
        }
        std::printf("%4d | %12.1f %12.1f | %12.1f %12.1f\n", run + 1, samples[0].ms, samples[0].residentMiB,
                    samples[1].ms, samples[1].residentMiB);
    }
    std::printf("\nMedians of %d starts to the first paint of the main window (offscreen platform):\n", runs);
    for (int which = 0; which < 2; ++which)
        std::printf("%-12s %8.1f ms %8.1f MiB resident %8.1f ms CPU\n", names[which], median(ms[which]),
                    median(mib[which]), median(cpu[which]));
    std::printf("start-up time ratio: %.2f (goal at most 1.3)\n", median(ms[1]) / median(ms[0]));
    std::printf("resident memory ratio: %.2f (goal at most 1.5)\n", median(mib[1]) / median(mib[0]));
    std::printf("CPU time ratio: %.2f (for comparison on a busy machine)\n", median(cpu[1]) / median(cpu[0]));
    return 0;
}
