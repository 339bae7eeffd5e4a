#pragma once
// Browser: opens a web address in the system's browser. Only http:// and https:// addresses made of
// plain URL characters are opened; anything else (file:, javascript:, a bare path, spaces, control
// characters) is refused and logged. The address is handed to `xdg-open` as one argument through
// posix_spawnp: no shell ever sees it. Opening does not wait for the browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

class Browser {
public:
    /// Runs a program given as argv (argv[0] is looked up on PATH); true if it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// True if the address was handed to the launcher and it started.
    static bool Open(std::string_view url);
    /// An http:// or https:// address with a host, of at most 2048 URL characters (RFC 3986).
    static bool IsWebAddress(std::string_view url);

    /// Replaces how programs are started (tests record instead of spawning); an empty launcher
    /// restores the real one. Returns the previous launcher.
    static Launcher SetLauncher(Launcher launcher);
    /// The real launcher: posix_spawnp, then a detached waiter reaps the child.
    static bool Spawn(const std::vector<std::string>& argv);
};

}  // namespace wl
