/// \file What the program says about itself: its name and version, and what every key does on
/// every panel. The command line's --help and the help panel both show this one table.
#pragma once

#include <string>
#include <vector>

/// The program's name and version: "divider 0.1".
std::string programNameAndVersion();

/// One line of the keys' help: where the keys work, the keys, and what they do. The keys are
/// named as the driver's `key` word names them ("i o t b", "F1 ?", "Ctrl+N"), separated by
/// spaces, a range of characters as "0-9"; the window's size keys (Ctrl+plus) and what the
/// picker takes typed (examples) are written out.
struct KeyHelp {
    std::string where;
    std::string keys;
    std::string does;
};

/// Every key of every panel, grouped by where they work, in the order they are shown.
const std::vector<KeyHelp>& keyHelp();
