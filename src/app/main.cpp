// wrecklot: the game's front door. Parses the command line and runs the game headless or in a
// window.

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/prefs/FilePreferences.h"
#if WRECKLOT_HAS_FRONTEND
#include "app/WindowRunner.h"
#elif WRECKLOT_WINDOW_MODULE_BUILT
#include "app/WindowModule.h"
#endif

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    wl::Options options;
    if (std::optional<int> exitCode = wl::ParseOptions(argc, argv, options)) return *exitCode;
    if (!options.replayPath.empty()) {
        std::optional<wl::RunRecording> recording = wl::PrepareReplay(options);
        if (!recording) return 2;
        options.replay = std::make_shared<const wl::RunRecording>(std::move(*recording));
    }
    if (!options.headless && options.recordPath.empty() && !options.replay) {
        // A window session keeps its own recording, so a strange moment can be played again.
        const std::string folder = options.dataDir.empty() ? wl::FilePreferences::DefaultFolder().string() : options.dataDir;
        options.recordPath = wl::NewSessionRecording(folder);
    }
    try {
#if WRECKLOT_HAS_FRONTEND
        if (!options.headless) return wl::WindowRunner(options).Run();
#elif WRECKLOT_WINDOW_MODULE_BUILT
        if (!options.headless) return wl::WindowModule::Run(options);
#else
        if (!options.headless) std::cerr << "wrecklot: built without the window front end; running headless\n";
#endif
        return wl::HeadlessRunner(options).Run();
    } catch (const std::exception& error) {
        // Content that cannot be loaded (a broken level file) stops start-up with its own message.
        std::cerr << "wrecklot: " << error.what() << "\n";
        return 2;
    }
}
