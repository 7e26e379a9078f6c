// playtest: runs the game under a script read from standard input, one command a line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/options.h"
#include "playtest/driver.h"

// Exits with 0 when the driver reports all ok, 1 when it does not, and 2 when the options are
// wrong or the game could not start, so a caller can tell a failed script from a run that never
// began.
int main(int argc, char** argv) {
    playtest::DriverSettings settings;
    settings.contentDir = app::DefaultContentDir();
    CLI::App parser("playtest: the game under a script, one command a line on standard input.", "playtest");
    parser.footer(playtest::Driver::Help());
    parser.add_option("--data-dir", settings.dataDir, "Data folder of the game")->required();
    parser.add_option("--seed", settings.seed, "Seed of the random source")->capture_default_str();
    parser.add_option("--clock", settings.clock, "Start of the wall clock, like 2026-03-02T12:00:00Z");
    parser.add_option("--services", settings.servicesFile, "Settings of the local service stand-ins (JSON)");
    parser.add_option("--content", settings.contentDir, "Content folder")->capture_default_str();
    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, but with exit code 0; every other code
        // becomes 2.
        return parser.exit(error) == 0 ? 0 : 2;
    }
    std::unique_ptr<playtest::Driver> started;
    try {
        started = std::make_unique<playtest::Driver>(settings);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "playtest: the game could not start: %s\n", error.what());
        return 2;
    }
    playtest::Driver& driver = *started;
    std::string line;
    while (std::getline(std::cin, line)) {
        // Blank lines get no answer; `\r` counts as blank for input with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::string answer = driver.Execute(line);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        // Without the flush a script reading through a pipe could wait forever for an answer still
        // in the buffer.
        std::fflush(stdout);
    }
    // The end of input closes the game as closing its window does.
    driver.Close();
    return driver.AllOk() ? 0 : 1;
}
