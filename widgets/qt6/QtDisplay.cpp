/*
 * Finds out whether a display server answers, by connecting to it, and throws when none does.
 * RequireDisplay goes through the names from PlatformsTried in order and returns at the first one
 * that a probe reaches or that has no probe here. Each probe closes its own connection again, so
 * nothing is kept between calls.
 */
#include "widgets/qt6/QtDisplay.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Exceptions.h"

namespace DisplayServer {

namespace {

// An unset variable reads as an empty one; getenv's null must not reach std::string.
std::string Environment(const char* AName) {
    const char* Value = std::getenv(AName);
    return Value ? Value : "";
}

bool ReachesX11() {
    if (Environment("DISPLAY").empty()) return false;
    // xcb_connect gives back an object even when it fails, so the error has to be asked for, and
    // the object is released either way.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> Connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    return Connection && xcb_connection_has_error(Connection.get()) == 0;
}

bool ReachesWayland() {
    // The compositor's socket: WAYLAND_DISPLAY's path, or its name in the
    // runtime folder (wayland-0 when unset).
    std::string Socket = Environment("WAYLAND_DISPLAY");
    if (Socket.empty()) Socket = "wayland-0";
    // A path is taken as it is; a name such as wayland-0 with the runtime folder /run/user/1000
    // becomes /run/user/1000/wayland-0.
    if (Socket.front() != '/') {
        const std::string Runtime = Environment("XDG_RUNTIME_DIR");
        if (Runtime.empty()) return false;
        Socket = Runtime + '/' + Socket;
    }
    sockaddr_un Address{};
    // The path must leave room for its ending zero, which the copy below takes along.
    if (Socket.size() >= sizeof Address.sun_path) return false;
    Address.sun_family = AF_UNIX;
    std::memcpy(Address.sun_path, Socket.c_str(), Socket.size() + 1);
    const int Descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Descriptor < 0) return false;
    // The socket's file may outlast its compositor; only a connection shows that something
    // listens.
    const bool Reached =
        connect(Descriptor, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    close(Descriptor);
    return Reached;
}

std::vector<std::string> PlatformsTried() {
    std::vector<std::string> Names;
    std::istringstream Listed(Environment("QT_QPA_PLATFORM"));
    // "wayland;xcb:option" gives wayland and xcb: what follows a colon is the platform's options.
    // Empty entries are passed over, so ";" alone leads to the defaults.
    for (std::string Name; std::getline(Listed, Name, ';');)
        if (!Name.empty()) Names.push_back(Name.substr(0, Name.find(':')));
    if (Names.empty()) Names = {"xcb", "wayland"};
    return Names;
}

}  // namespace

void RequireDisplay() {
    for (const std::string& Platform : PlatformsTried()) {
        if (Platform == "xcb") {
            if (ReachesX11()) return;
        } else if (Platform.starts_with("wayland")) {
            if (ReachesWayland()) return;
        } else {
            return;  // a platform with no display server (offscreen, vnc)
        }
    }
    const std::string Display = Environment("DISPLAY");
    throw Exception(!Display.empty()
                        ? "Unable to open the display \"" + Display + "\""
                        : std::string("Unable to open the display: DISPLAY is not set"));
}

}  // namespace DisplayServer
