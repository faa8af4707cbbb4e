#pragma once
// Starting the rebound program from a test: as a child to signal or kill while it runs, or as a run to
// the end whose exit status, stdout and stderr are collected.

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

// Starts REBOUND_BINARY with `args` in `work_dir` (created if needed). stdin is /dev/null; stdout and
// stderr go to the files named, or to /dev/null where a name is empty. Returns the child's pid, or -1
// when it could not be started.
inline pid_t start_rebound(const std::vector<std::string>& args, const std::filesystem::path& work_dir,
                           const std::string& out_path = {}, const std::string& err_path = {}) {
    std::filesystem::create_directories(work_dir);
    std::vector<std::string> argv_strings{REBOUND_BINARY};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (chdir(work_dir.c_str()) != 0)
            _exit(127);
        const auto output = [](const std::string& path) {
            return path.empty() ? open("/dev/null", O_WRONLY)
                                : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        };
        const int in = open("/dev/null", O_RDONLY);
        const int out = output(out_path);
        const int err = output(err_path);
        if (in < 0 || out < 0 || err < 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

struct RunResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs REBOUND_BINARY in `work_dir` (created if needed) with `args` to its end; stdin is /dev/null.
inline RunResult run_rebound(const std::vector<std::string>& args, const std::filesystem::path& work_dir) {
    const std::string out_path = (work_dir / "stdout.txt").string();
    const std::string err_path = (work_dir / "stderr.txt").string();
    const pid_t child = start_rebound(args, work_dir, out_path, err_path);
    RunResult result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    result.out = slurp(out_path);
    result.err = slurp(err_path);
    return result;
}

} // namespace test
