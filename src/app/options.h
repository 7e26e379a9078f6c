// The game's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks for.
struct Options {
    std::string dataDir;       ///< the persistent data folder
    std::string contentDir;    ///< the content root
    std::string servicesFile;  ///< settings of the local service stand-ins (JSON), optional
    bool debug = false;        ///< a development run: debug panel and development logs
};

/// The outcome of parsing: options to run with, or an exit code with the text already printed.
struct ParsedOptions {
    std::optional<Options> options;
    int exitCode = 0;
};

/// Parses the command line. `--help` and `--version` print and exit 0; a bad option prints one line and exits 2.
ParsedOptions ParseOptions(int argc, char** argv);

/// The default data folder: "scrapstorm" under $XDG_DATA_HOME (or ~/.local/share).
std::string DefaultDataDir();
/// The default content folder: beside the program when installed, else the source tree's.
std::string DefaultContentDir();

}  // namespace app
