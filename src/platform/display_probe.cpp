#include "display_probe.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace korvanne {

#if defined(__linux__)

namespace {

enum class Opened { Yes, No, CannotTell };

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

template <typename F>
F Symbol(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

// The client libraries are loaded, not linked: Qt's platform plugins load the same ones, and a
// machine without one cannot use that platform anyway.
template <typename Open>
Opened WithLibrary(const char* name, Open open) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!library) return Opened::CannotTell;
  const Opened opened = open(library);
  dlclose(library);
  return opened;
}

// X11 through libxcb, with DISPLAY and XAUTHORITY as Qt's xcb plugin reads them.
Opened TryX11() {
  return WithLibrary("libxcb.so.1", [](void* library) {
    auto connect = Symbol<void* (*)(const char*, int*)>(library, "xcb_connect");
    auto has_error = Symbol<int (*)(void*)>(library, "xcb_connection_has_error");
    auto disconnect = Symbol<void (*)(void*)>(library, "xcb_disconnect");
    if (!connect || !has_error || !disconnect) return Opened::CannotTell;
    void* connection = connect(nullptr, nullptr);  // an object even when the connection failed
    const bool failed = has_error(connection) != 0;
    disconnect(connection);
    return failed ? Opened::No : Opened::Yes;
  });
}

// Wayland through libwayland-client, with WAYLAND_DISPLAY as Qt's wayland plugin reads it.
Opened TryWayland() {
  return WithLibrary("libwayland-client.so.0", [](void* library) {
    auto connect = Symbol<void* (*)(const char*)>(library, "wl_display_connect");
    auto disconnect = Symbol<void (*)(void*)>(library, "wl_display_disconnect");
    if (!connect || !disconnect) return Opened::CannotTell;
    void* display = connect(nullptr);
    if (!display) return Opened::No;
    disconnect(display);
    return Opened::Yes;
  });
}

}  // namespace

std::string DisplayProblem() {
  const std::string display = Variable("DISPLAY");
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  // The platforms Qt tries, in its order: the one asked for by name, else Wayland in a Wayland
  // session and X11 where a display is named.
  std::vector<std::string> platforms;
  const std::string asked = Variable("QT_QPA_PLATFORM");
  if (!asked.empty()) {
    for (std::size_t start = 0; start <= asked.size();) {
      const std::size_t end = std::min(asked.find(';', start), asked.size());
      platforms.push_back(asked.substr(start, end - start));
      start = end + 1;
    }
  } else {
    if (!wayland.empty() || Variable("XDG_SESSION_TYPE") == "wayland") {
      platforms.push_back("wayland");
    }
    if (!display.empty()) platforms.push_back("xcb");
    if (platforms.empty()) {
      return "korvanne needs a desktop session (no DISPLAY or WAYLAND_DISPLAY); "
             "korvanne-sim plays the same matches in a terminal";
    }
  }
  std::string tried;
  for (const std::string& platform : platforms) {
    const bool x11 = platform.starts_with("xcb");
    if (!x11 && !platform.starts_with("wayland")) return "";  // Qt alone can tell
    const Opened opened = x11 ? TryX11() : TryWayland();
    if (opened != Opened::No) return "";
    if (!tried.empty()) tried += ", ";
    tried += x11 ? "DISPLAY=\"" + display + "\"" : "WAYLAND_DISPLAY=\"" + wayland + "\"";
  }
  return "korvanne cannot open the desktop's display (" + tried +
         "): start it from a running desktop session, or play in a terminal with korvanne-sim";
}

#else

std::string DisplayProblem() {
  return "";  // the desktop is always there
}

#endif

}  // namespace korvanne
