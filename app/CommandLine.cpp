/// \file The program's command line.
#include "app/CommandLine.h"

#include "panels/ProgramHelp.h"
#include "foundation/Bundle.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {

// The keys' help in three columns, where they work written once for each group.
std::string keysText()
{
    const std::vector<KeyHelp>& lines = keyHelp();
    // Both widths are the greatest size() in the table, counted in bytes, so the subtractions in
    // the padding below cannot go under zero. An empty table leaves them 0 and the text is the
    // heading alone.
    size_t whereWidth = 0, keysWidth = 0;
    for (const KeyHelp& line : lines) {
        whereWidth = std::max(whereWidth, line.where.size());
        keysWidth = std::max(keysWidth, line.keys.size());
    }
    std::string text = "Keys:\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        const KeyHelp& line = lines[i];
        // Only the row before is compared, so the rows of one group must stand together in the
        // table: a group split in two would have its name printed twice. The first row has none
        // before it, hence the test of i.
        std::string where = i == 0 || line.where != lines[i - 1].where ? line.where : "";
        // Two spaces part the columns even at the widest entry: with whereWidth 11, a group name
        // of 6 characters is followed by 7 spaces and an empty one by 13.
        text += "  " + where + std::string(whereWidth - where.size() + 2, ' ') + line.keys +
                std::string(keysWidth - line.keys.size() + 2, ' ') + line.does + "\n";
    }
    return text;
}

} // namespace

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine commandLine;
    // Arguments count from 1, past the program's own name. The first one that settles the action
    // ends the loop: "--verbose --help" gives Help with verbose set, while "--help nonsense" gives
    // Help and never reads the second word.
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
        // A lone "-" counts as an option here, and an empty argument as an unexpected one.
        commandLine.problem = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                                        : "unexpected argument '" + std::string(argument) + "'";
        return commandLine;
    }
    return commandLine;
}

const char* const programSummary =
    "A voltage-divider calculator: give three of Vin, Vout, R1 and R2, and it computes the fourth.";

const std::vector<OptionHelp>& optionHelp()
{
    // Built at the first call and kept until the program ends, so the reference stays good for
    // callers.
    static const std::vector<OptionHelp> options{
        {"-h, --help", "show this help and exit"},
        {"--version", "show the version and exit"},
        {"--verbose", "write the log lines to standard error as well; they go to the system\n"
                      "log, and to standard error only when that cannot be reached"},
    };
    return options;
}

std::string helpText()
{
    std::string text = std::string("Usage: divider [OPTION]\n") + programSummary + "\n\nOptions:\n";
    for (const OptionHelp& option : optionHelp()) {
        // Long options line up after the room a short one takes ("-h, ").
        std::string names = option.names.starts_with("--") ? "    " + option.names : option.names;
        std::string does = option.does;
        // Later lines of a description start below its first: 17 is the indent of 2 plus the names
        // column of 15. Each search begins after the break just handled, so every break is
        // indented once.
        for (size_t at = does.find('\n'); at != std::string::npos; at = does.find('\n', at + 1))
            does.insert(at + 1, std::string(17, ' '));
        // Names, with their indent, must not exceed 15 characters, or the unsigned subtraction
        // wraps round and the string cannot be made. "    --verbose" takes 13 and leaves 2 spaces.
        text += "  " + names + std::string(15 - names.size(), ' ') + does + "\n";
    }
    text += "\n";
    text += keysText();
    text += R"(
Resources (layouts, value tables, sound) are looked for in these folders; the first that
exists is used:
)";
    // Where none exists, the last is named in the errors, but none is in use.
    std::error_code error;
    for (const std::string& folder : foundation::Bundle::resourceFolders()) {
        // The overload with an error code answers false for a folder that cannot be examined,
        // where the other would throw and lose the help text.
        bool used = folder == foundation::Bundle::mainBundle().resourcePath() && std::filesystem::is_directory(folder, error);
        text += "  " + folder + (used ? "  (in use)\n" : "\n");
    }
    return text;
}

std::string versionText() { return programNameAndVersion() + "\n"; }
