#pragma once
// A private X server for tests that need a window: Xvfb on a display number it picks itself, with Mesa's
// software GL, started once per test program and stopped when the program ends. Tests skip with
// `reason()` where Xvfb is missing or will not start. Programs the tests start inherit the display and the
// sanitizer settings GL needs (see gl_sanitizer_options).

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// Sanitizer settings for a process that draws with Mesa's software GL, appended so they win over
// earlier ones. The GL driver keeps memory it never frees and unloads itself before the leak check, so
// its leaks cannot even be named: leak checking is off in such processes (every test that draws
// nothing still checks). Slow unwinding on malloc deadlocks inside the driver's JIT, so it stays fast.
// A build without sanitizers ignores the variable.
inline constexpr const char* gl_sanitizer_options = "detect_leaks=0:fast_unwind_on_malloc=1";

class VirtualDisplay {
public:
    static VirtualDisplay& shared() {
        static VirtualDisplay display;
        return display;
    }

    bool ok() const { return !m_display.empty(); }
    const std::string& reason() const { return m_reason; }
    // ":N", also put in this process's DISPLAY.
    const std::string& display() const { return m_display; }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    VirtualDisplay() {
        const std::string xvfb = find_xvfb();
        if (xvfb.empty()) {
            m_reason = "Xvfb is not installed (scripts/setup installs it): no display to open a window on";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            m_reason = "cannot make a pipe to start Xvfb";
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24", "-nolisten",
                  "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            m_reason = "cannot start Xvfb";
            return;
        }
        // Xvfb writes the display number it took once it accepts connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (poll(&ready, 1, 20000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            m_reason = "Xvfb did not start within 20 s";
            return;
        }
        m_display = ":" + number;
        setenv("DISPLAY", m_display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS",
               ((asan ? std::string(asan) + ":" : std::string()) + gl_sanitizer_options).c_str(), 1);
    }

    static std::string find_xvfb() {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        dirs += ":/usr/bin";
        std::size_t from = 0;
        while (from <= dirs.size()) {
            const std::size_t end = dirs.find(':', from);
            const std::string candidate = dirs.substr(from, end - from) + "/Xvfb";
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            if (end == std::string::npos)
                break;
            from = end + 1;
        }
        return {};
    }

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_reason;
};

} // namespace test
