/*
 * Turns the command line into Options, or into an exit code once the help, version or error text
 * is printed. Defaults for the data and content folders are worked out first, and the parser then
 * overwrites those the user names.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; with neither usable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/scrapstorm";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/scrapstorm";
    return "scrapstorm-data";
}

std::string DefaultContentDir() {
    std::error_code error;
    // On Linux this link names the running program, so the result does not depend on the working
    // directory. The error code overload makes an unreadable link fall through to the built-in
    // path.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto installed = self.parent_path() / "content";
        if (std::filesystem::is_directory(installed / "scenes"))
            return installed.string();
    }
    return SCRAPSTORM_SOURCE_CONTENT;
}

ParsedOptions ParseOptions(int argc, char** argv) {
    Options options;
    // The defaults must be in place before the options are added, since capture_default_str
    // records the current values for the help text.
    options.dataDir = DefaultDataDir();
    options.contentDir = DefaultContentDir();
    CLI::App parser("Scrapstorm: ride through short levels and wreck robots with two elemental hands.", "scrapstorm");
    parser.add_option("--data-dir", options.dataDir, "Folder for the save file and settings")->capture_default_str();
    parser.add_option("--content", options.contentDir, "Content folder")->capture_default_str();
    parser.add_option("--services", options.servicesFile, "Settings of the local service stand-ins (JSON)");
    parser.add_flag("--debug", options.debug, "Development run: debug panel (F1) and development logs");
    parser.set_version_flag("--version", std::string("scrapstorm ") + SCRAPSTORM_VERSION);
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(parser.help().c_str(), stdout);
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        std::printf("scrapstorm %s\n", SCRAPSTORM_VERSION);
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "scrapstorm: %s (see --help)\n", error.what());
        return {std::nullopt, 2};
    }
    return {options, 0};
}

}  // namespace app
