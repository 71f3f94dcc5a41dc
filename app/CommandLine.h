/// \file The program's command line: its options, the help and the version.
#pragma once

#include <string>
#include <vector>

/// What the command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    bool verbose = false; // the log lines go to standard error as well as to the system log
    std::string problem; // for Fail: what was wrong, naming the argument
};

CommandLine parseCommandLine(int argc, char** argv);

/// One option as the help shows it: its names ("-h, --help") and what it does, "\n" where a
/// line of --help breaks.
struct OptionHelp {
    std::string names;
    std::string does;
};

/// What the program is, in one sentence.
extern const char* const programSummary;

/// Every option, in the order they are shown.
const std::vector<OptionHelp>& optionHelp();

/// The text of --help: usage, options, keys and where the resources are looked for.
std::string helpText();

/// The text of --version.
std::string versionText();
