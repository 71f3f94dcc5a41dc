/// \file The program's command line.
#include "app/CommandLine.h"

#include "foundation/Bundle.h"

#include <string_view>

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            commandLine.action = CommandLine::Action::Help;
            return commandLine;
        }
        if (argument == "--version") {
            commandLine.action = CommandLine::Action::Version;
            return commandLine;
        }
        if (argument == "--verbose") {
            commandLine.verbose = true;
            continue;
        }
        commandLine.action = CommandLine::Action::Fail;
        commandLine.problem = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                                        : "unexpected argument '" + std::string(argument) + "'";
        return commandLine;
    }
    return commandLine;
}

std::string helpText()
{
    std::string text = R"(Usage: divider [OPTION]
A voltage-divider calculator: give three of Vin, Vout, R1 and R2, and it computes the fourth.

Options:
  -h, --help     show this help and exit
      --version  show the version and exit
      --verbose  write the log lines to standard error as well; they go to the system
                 log, and to standard error only when that cannot be reached

Keys:
  anywhere   Ctrl+Q quits; Tab, Shift+Tab move the focus ring, Enter or Space
             press the control it is on
  main       i o t b open Vin, Vout, R1, R2; Ctrl+N starts over, Ctrl+Z takes
             back the last input; p the best pairs; [ or ] takes the standard
             value below or above a computed resistor
  keypad     0-9 the digit, . or , the point, Backspace the last character back,
             Delete clear, Enter Done, Escape Cancel
  selector   1 2 3 4, or i o t b: compute Vin, Vout, R1, R2; Escape Cancel
  picker     Left, Right choose a wheel, Up, Down turn it, PageUp, PageDown by
             ten rows, Home, End to its ends; a value typed (4k7, 220, 1M 1%)
             turns all four wheels to it; Enter Done, Escape Cancel
  best pairs 1-8 takes that row, arrows turn the wheels, Escape Cancel

Resources (layouts, value tables, sound) are looked for in these folders; the first that
exists is used:
)";
    for (const std::string& folder : foundation::Bundle::resourceFolders())
        text += "  " + folder + (folder == foundation::Bundle::mainBundle().resourcePath() ? "  (in use)\n" : "\n");
    return text;
}

std::string versionText() { return "divider " DIVIDER_VERSION "\n"; }
