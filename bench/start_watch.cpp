// Starts a program and tells, in milliseconds from its exec, when its window
// (the first top-level whose title holds TITLE) was mapped and when its first
// frame was drawn into it. It waits on the X server's events, so that it
// takes no processor time from the program it measures.
//   start_watch TITLE PROGRAM [ARGS...]   ->  "MAPPED_MS FRAME_MS PID" on stdout
// It then waits for the program to end (the caller ends it when done) and
// reaps it; exit status 1, the program killed, when nothing showed in 20 s.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool TitleHolds(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const std::string& text)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply)
        return false;
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return std::string(value, value + length).find(text) != std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "start_watch: no X display\n");
        return 2;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "start_watch: the X server has no DAMAGE extension\n");
        return 2;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    // Round trip: the server listens before the program starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mapped = -1;
    xcb_window_t window = XCB_NONE;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    while (MsSince(start) < 20000) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                return 1;
            poll(&p, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation: a frame drawn at any time after the
            // map is seen.
            const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
            xcb_damage_create(c, xcb_generate_id(c), create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(c);
        } else if (type == XCB_MAP_NOTIFY && mapped < 0) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (TitleHolds(c, map->window, XCB_ATOM_WM_NAME, title)) {
                mapped = MsSince(start);
                window = map->window;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && mapped >= 0 &&
                   reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window) {
            std::printf("%.1f %.1f %d\n", mapped, MsSince(start), static_cast<int>(pid));
            std::fflush(stdout);
            std::free(event);
            waitpid(pid, nullptr, 0);
            return 0;
        }
        std::free(event);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
}
