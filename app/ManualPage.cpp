/// \file divider-manual: writes the program's manual page, divider(1), from the tables --help
/// prints, so that the two never disagree.
#include "app/CommandLine.h"
#include "panels/ProgramHelp.h"

#include <cstdio>
#include <string>

namespace {

// Text as roff takes it: backslashes and hyphens escaped, a line never starting as a request.
std::string roff(const std::string& text)
{
    // Line breaks become spaces because the tables break their text for the columns of --help,
    // while the page is filled anew by roff. It also keeps each text on one line, which the .TP
    // entries rely on.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    // With the line breaks gone, only the first character can stand at the start of a line. The \&
    // prints nothing: ".5" goes out as "\&.5" and is read as text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// The escapes for the font are added after roff() has run, or their backslashes would be escaped
// too. "-h" becomes "\fB\-h\fR".
std::string bold(const std::string& text) { return "\\fB" + roff(text) + "\\fR"; }

} // namespace

int main()
{
    std::string version = programNameAndVersion();
    // Requests such as .TH and .SH count only at the start of a line, so each piece added to the
    // page ends with a line break.
    std::string page = ".TH DIVIDER 1 \"\" \"" + roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\ndivider \\- voltage\\-divider calculator\n";
    page += ".SH SYNOPSIS\n.B divider\n[\\fIOPTION\\fR]\n";
    page += ".SH DESCRIPTION\n" + roff(programSummary) + "\n";
    page += ".PP\nIt opens a window on the desktop (Wayland, else X11). Without a display it says so "
            "and exits with status 1.\n";
    page += ".SH OPTIONS\n";
    // .TP takes the next line as the tag and what follows as its indented text, so the names must
    // fill exactly one line.
    for (const OptionHelp& option : optionHelp())
        page += ".TP\n" + bold(option.names) + "\n" + roff(option.does) + "\n";
    page += ".PP\nAny other argument is an error: one line naming it, and exit status 2.\n";
    page += ".SH KEYS\n";
    std::string where;
    for (const KeyHelp& line : keyHelp()) {
        // A heading is written when the group differs from the row before, so the rows of a group
        // must be adjacent, as for --help.
        if (line.where != where) {
            where = line.where;
            page += ".SS " + roff(where) + "\n";
        }
        page += ".TP\n" + bold(line.keys) + "\n" + roff(line.does) + "\n";
    }
    page += ".SH FILES\n.TP\n" + bold("share/divider/resources") +
            "\nthe layouts, value tables and key click, in the folder above the program's own "
            "(\\fI/usr/share/divider/resources\\fR for \\fI/usr/bin/divider\\fR); "
            "\\fBdivider \\-\\-help\\fR names the folder it reads\n";
    page += ".SH ENVIRONMENT\n.TP\n" + bold("WAYLAND_DISPLAY") + ", " + bold("DISPLAY") +
            "\nthe display the window opens on, a Wayland compositor first\n.TP\n" + bold("SDL_VIDEODRIVER") +
            "\nnames the one video driver of SDL to use (wayland, x11)\n";
    // Written with fputs, so that a percent sign in the text is not read as a conversion.
    std::fputs(page.c_str(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
