/// \file The program's command line: its options, the help and the version.
#pragma once

#include <string>

/// What the command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    bool verbose = false; // the log lines go to standard error as well as to the system log
    std::string problem; // for Fail: what was wrong, naming the argument
};

CommandLine parseCommandLine(int argc, char** argv);

/// The text of --help: usage, options, keys and where the resources are looked for.
std::string helpText();

/// The text of --version.
std::string versionText();
