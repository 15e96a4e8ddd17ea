// RunApp: parses the command line and runs the game (window or headless) or one of its
// tools (--check). Kept apart from main() so tests can drive it.
#pragma once

namespace pinfall {

/// Runs the application with these arguments; returns the process exit code.
int RunApp(int argc, char** argv);

}  // namespace pinfall
