// Starts a program (its output to /dev/null) and measures it from the exec, as a user sees
// it:
//   launch -- PROGRAM ARGS...          its wall time to the exit and its largest RSS:
//                                      "<microseconds> <max RSS in KB> <exit code>"
//   launch --map [--hold] -- PROGRAM ARGS...
//                                      the wall time until it maps its first window on
//                                      $DISPLAY (a server without a window manager, Xvfb):
//                                      "<microseconds> <pid>"; the program is then ended
//                                      (SIGTERM) and waited for, or with --hold left running.
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long nowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

pid_t start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Its output is not what is measured, and not mixed with ours.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

int usage() {
    std::fputs("usage: launch [--map [--hold]] -- PROGRAM ARGS...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool map = false;
    bool hold = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--map") == 0)
            map = true;
        else if (std::strcmp(argv[i], "--hold") == 0)
            hold = true;
        else
            return usage();
    }
    if (i + 1 >= argc || (hold && !map))
        return usage();
    char** program = argv + i + 1;

    if (!map) {
        const long long begin = nowMicroseconds();
        const pid_t pid = start(program);
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
            return 1;
        std::printf("%lld %ld %d\n", nowMicroseconds() - begin, usage.ru_maxrss,
                    WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return 0;
    }

    // Every window mapped on the root is seen: there is no window manager to reparent it.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("launch: cannot open the display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));
    const long long begin = nowMicroseconds();
    const pid_t pid = start(program);
    if (pid < 0)
        return 1;
    // Given up when the program ends first, or after half a minute.
    long long mapped = -1;
    bool ended = false;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped < 0 && !ended && nowMicroseconds() - begin < 30000000) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                               !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (isMap && mapped < 0)
                mapped = nowMicroseconds() - begin;
        }
        if (mapped < 0 && poll(&display, 1, 50) == 0)
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
    }
    xcb_disconnect(connection);
    if (ended) {
        std::fprintf(stderr, "launch: %s ended without a window\n", program[0]);
        return 1;
    }
    std::printf("%lld %d\n", mapped, int(pid));
    std::fflush(stdout);
    if (!hold || mapped < 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return mapped < 0 ? 1 : 0;
}
