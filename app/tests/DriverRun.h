/// \file Runs the real driver program on a script, as an outside check would, and checks what it
/// printed line by line against a transcript of commands and their answers.
#pragma once

#include <string>
#include <vector>

struct Outcome {
    std::string answers;
    std::string errors; // the driver's own lines on standard error
    std::vector<std::string> log; // the program's log lines, which share standard error
    int status;
};

/// Runs the driver (`program`, the one built unless told) on `script`, with `environment`
/// (assignments of the shell's form) put before the command.
Outcome drive(const std::string& script, const std::string& environment = "", const std::string& program = DRIVER_PATH);

/// One line of a script and what the driver must print for it: its answer, lines each ending in
/// a newline (nothing for a command that answers nothing); or, when the driver cannot carry the
/// line out, the start of its message after "line N: ".
struct Step {
    std::string command;
    std::string answer = "";
    std::string error = "";
};

std::string scriptOf(const std::vector<Step>& steps);

/// Checks every step's answer and error against what the driver printed for its line, that it
/// printed nothing else, and that it exited with 1 exactly when some step expects an error.
void checkTranscript(const std::vector<Step>& steps, const Outcome& outcome);

/// Runs the steps as one script and checks the transcript; returns the outcome for the log lines.
Outcome expectTranscript(const std::vector<Step>& steps, const std::string& environment = "");
