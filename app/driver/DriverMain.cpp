/// \file divider-driver: the application with no window, on the manual clock, driven by a script.
#include "app/KeyMap.h"
#include "app/TarvelleAppDelegate.h"
#include "app/driver/Driver.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: divider-driver [COMMANDS-FILE]   (standard input when no file is given)\n";
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "divider-driver: cannot open " << argv[1] << '\n';
            return 2;
        }
    }
    // Key clicks go to SDL's silent device unless told otherwise: a script needs no loudspeaker.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    foundation::ManualClock clock;
    foundation::setClock(&clock);
    registerApplicationClasses();
    Driver driver(argc == 2 ? static_cast<std::istream&>(file) : std::cin, std::cout, std::cerr, clock, dividerKeys());
    return ui::UIApplicationMain(argc, argv, nullptr, TarvelleAppDelegate::className, driver);
}
