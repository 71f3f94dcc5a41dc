/// \file Running the driver program and checking its transcripts.
#include "app/tests/DriverRun.h"

#include "foundation/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

// Runs the driver as a child process through the shell and holds what it printed against a
// transcript. Steps become script text; the script and the child's standard error go through files
// in a temporary folder, while standard output comes down a pipe into the Outcome. Answers are
// then matched by order and line count, errors by the line number in their message, so a step's
// place in the vector has to be its line in the script.
Outcome drive(const std::string& script, const std::string& environment, const std::string& program)
{
    TemporaryFolder folder("driver-test");
    std::ofstream(folder / "script") << script;
    std::string command = environment + " " + program + " " + (folder / "script").string() + " 2>" +
                          (folder / "errors").string();
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        outcome.answers.append(buffer.data(), n);
    // The pipe has been read to its end by now: pclose waits for the child, which could not exit
    // while blocked on a full pipe.
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(folder / "errors");
    for (std::string line; std::getline(errors, line);) {
        // The driver's own lines begin "divider-driver: ", which differs at the eighth character,
        // so they fall to the other branch; 9 is the length of this prefix.
        if (line.starts_with("divider: "))
            outcome.log.push_back(line.substr(9));
        else
            outcome.errors += line + "\n";
    }
    return outcome;
}

std::string scriptOf(const std::vector<Step>& steps)
{
    std::string script;
    for (const Step& step : steps)
        script += step.command + "\n";
    return script;
}

void checkTranscript(const std::vector<Step>& steps, const Outcome& outcome)
{
    std::istringstream answers(outcome.answers);
    std::map<size_t, const Step*> failing;
    for (size_t number = 1; number <= steps.size(); ++number) {
        const Step& step = steps[number - 1];
        if (!step.error.empty())
            failing[number] = &step;
        std::string printed;
        // A step takes as many lines as its expected answer has newlines, so a line too many or
        // too few also shifts what later steps are compared with.
        for (auto lines = std::count(step.answer.begin(), step.answer.end(), '\n'); lines > 0; --lines) {
            std::string line;
            if (!std::getline(answers, line))
                break;
            printed += line + "\n";
        }
        EXPECT_EQ(printed, step.answer) << "line " << number << ": " << step.command;
    }
    std::string rest((std::istreambuf_iterator<char>(answers)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, "") << "answers beyond the transcript";

    std::istringstream errors(outcome.errors);
    for (std::string line; std::getline(errors, line);) {
        size_t number = 0;
        int consumed = 0;
        // %n adds nothing to the result and is stored only once all before it has matched, so
        // consumed stays 0 when the text after the number differs.
        if (std::sscanf(line.c_str(), "divider-driver: line %zu: %n", &number, &consumed) != 1 || consumed == 0) {
            ADD_FAILURE() << "an error of no line: " << line;
            continue;
        }
        auto expected = failing.find(number);
        if (expected == failing.end()) {
            ADD_FAILURE() << "an error where none was expected: " << line;
            continue;
        }
        EXPECT_TRUE(line.substr(consumed).starts_with(expected->second->error))
            << "line " << number << ": " << expected->second->command << "\n  expected: " << expected->second->error
            << "\n  printed:  " << line.substr(consumed);
        // Erasing makes a second error for the same line an unexpected one, and leaves in the map
        // the errors that never came.
        failing.erase(expected);
    }
    for (auto& [number, step] : failing)
        ADD_FAILURE() << "no error for line " << number << ": " << step->command << " (expected: " << step->error << ")";
    bool anyError = std::any_of(steps.begin(), steps.end(), [](const Step& step) { return !step.error.empty(); });
    EXPECT_EQ(outcome.status, anyError ? 1 : 0);
}

Outcome expectTranscript(const std::vector<Step>& steps, const std::string& environment)
{
    Outcome outcome = drive(scriptOf(steps), environment);
    checkTranscript(steps, outcome);
    return outcome;
}
