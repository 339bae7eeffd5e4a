#pragma once
// DebugCommands: operations the game offers to the debug panel (F1 in the window). The engine only
// lists them; the front end draws a button per command (with an integer field when it takes one).

#include <functional>
#include <string>
#include <vector>

namespace wl {

class DebugCommands {
public:
    struct Command {
        std::string label;
        std::function<void(int)> run;  // the integer argument is 0 for commands without one
        bool takesInt = false;
        int defaultArgument = 0;
    };

    void Add(std::string label, std::function<void()> run) {
        Remove(label);
        commands_.push_back({std::move(label), [run = std::move(run)](int) { run(); }, false, 0});
    }
    void AddWithInt(std::string label, std::function<void(int)> run, int defaultArgument = 0) {
        Remove(label);
        commands_.push_back({std::move(label), std::move(run), true, defaultArgument});
    }
    void Remove(const std::string& label) {
        std::erase_if(commands_, [&label](const Command& c) { return c.label == label; });
    }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace wl
