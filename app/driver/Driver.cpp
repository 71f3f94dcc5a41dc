/// \file The driver's words.
#include "app/driver/Driver.h"

#include "app/GLView.h"

#include "backend/Keys.h"
#include "backend/Look.h"
#include "backend/Pointer.h"
#include "backend/ViewGeometry.h"
#include "calc/MainViewController.h"
#include "calc/ValueText.h"
#include "foundation/RunLoop.h"
#include "foundation/Text.h"
#include "scene/ResistorModel.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/ViewController.h"
#include "ui/PickerView.h"
#include "ui/TextField.h"
#include "ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <set>
#include <vector>

namespace {

// Splits off the first word; the rest (after one separating space) stays as it is.
std::pair<std::string, std::string> firstWord(const std::string& text)
{
    // Splitting twice takes a command apart: "set name 4.7K 5%" gives "set" and "name 4.7K 5%",
    // then "name" and "4.7K 5%". Text that starts with a space has an empty first word, which
    // oneWord refuses.
    auto space = text.find(' ');
    if (space == std::string::npos)
        return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

// `text` in quotes, for a message: cut short when long, for a script's line may be of any length.
std::string quoted(std::string_view text)
{
    constexpr size_t shown = 40;
    if (text.size() <= shown)
        return "\"" + std::string(text) + "\"";
    size_t cut = shown;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a byte that starts
    // one. If a character fills bytes 39 and 40, the cut goes from 40 to 39 and the whole
    // character is left out.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) // not inside a UTF-8 character
        --cut;
    // The precision bounds what is read, since a string_view need not end in a zero byte.
    return foundation::format("\"%.*s\u2026\" (%zu bytes)", static_cast<int>(cut), text.data(), text.size());
}

// For commands that take exactly one word. The `what` completes the message, as in "expects a
// name"; a single space after the word leaves the rest empty and passes.
std::string oneWord(const std::string& arguments, const char* what)
{
    auto [word, rest] = firstWord(arguments);
    if (word.empty())
        throw Driver::Error(std::string("expects ") + what);
    if (!rest.empty())
        throw Driver::Error("unexpected text after " + quoted(word) + ": " + quoted(rest));
    return word;
}

void noArguments(const std::string& arguments)
{
    if (!arguments.empty())
        throw Driver::Error("takes no arguments");
}

// The whole text must be used up: "1.5s" stops at the s and is refused. from_chars also reads
// "inf" and "nan", which is why the value must be finite as well.
double seconds(const std::string& text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        throw Driver::Error("expects a number of seconds, not " + quoted(text));
    return value;
}

// A minus sign is read and then refused by the sign test, while a number too large for a long
// comes back as an error from from_chars. Callers check the upper limit themselves, since it
// depends on the wheel or list.
long count(const std::string& text, const char* what)
{
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        throw Driver::Error(std::string("expects ") + what + ", a whole number from 0, not " + quoted(text));
    return value;
}

// The names of the panels' layouts, which their root views carry.
bool isPanel(const ui::View& view)
{
    static const std::set<std::string> panels = {"KeypadController", "ResistorPickerController", "SolveController",
                                                 "BestPairsController", "HelpController"};
    return panels.contains(view.name());
}

const ResistorModel& modelNamed(const MainViewController& screen, const std::string& name)
{
    // A wrong name and a model the screen does not have both end as nullptr and give the same
    // error.
    const ResistorModel* model = name == "r1Model" ? screen.r1Model() : name == "r2Model" ? screen.r2Model() : nullptr;
    if (!model)
        throw Driver::Error("no model named " + quoted(name) + " (r1Model or r2Model)");
    return *model;
}

std::string rgb(const ResistorModel::Colour& colour)
{
    return foundation::format("%d,%d,%d", colour[0], colour[1], colour[2]);
}

// The cast of a null pointer is null, so a screen without the view and one with a view of another
// class are refused alike.
GLView& glViewOf(const MainViewController& screen)
{
    auto* view = dynamic_cast<GLView*>(screen.glView);
    if (!view)
        throw Driver::Error("the main screen has no GL view (no GL context could be had)");
    return *view;
}

// The layer's image is already Cairo's ARGB32, premultiplied, rows from the top.
void writeFramePng(const CAEAGLLayer& layer, const std::string& path)
{
    if (layer.image().empty())
        throw Driver::Error("the GL view's last frame has no pixels (the view has no size)");
    // Cairo wants a writable buffer and does not take ownership of it, so this copy must outlive
    // the surface. The stride of 4 bytes a pixel means that the rows follow each other without
    // padding.
    std::vector<unsigned char> pixels = layer.image();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, layer.imageWidth(),
                                                                   layer.imageHeight(), layer.imageWidth() * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // The surface is given back before the status is looked at, so the throw below does not leak
    // it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw Driver::Error("cannot write " + quoted(path) + ": " + cairo_status_to_string(status));
}

// A picture of the window's pixels at `scale`, in the window surface's format.
cairo_surface_t* newPicture(ui::Size size, double scale)
{
    // Both the picture kept in shown_ and the fresh one it is compared with are made here, which
    // gives them the same format and, for the same window size and scale, the same dimensions.
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, backend::pixelLength(size.width, scale),
                                      backend::pixelLength(size.height, scale));
}

// The pixels of `shown` that differ from the whole window drawn afresh into a picture like it.
long stalePixels(cairo_surface_t* shown, const backend::Look& look, const ui::Window& window, double scale)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> fresh(newPicture(window.bounds().size(), scale),
                                                                              cairo_surface_destroy);
    cairo_t* cr = cairo_create(fresh.get());
    // Views are drawn in points; the scale turns them into the picture's pixels.
    cairo_scale(cr, scale, scale);
    look.draw(cr, window, window.bounds());
    cairo_destroy(cr);
    long stale = 0;
    // The loops run over the size of `shown` and read the fresh picture at the same places, so
    // `shown` must have been made for the window's present size and scale.
    for (int y = 0; y < cairo_image_surface_get_height(shown); ++y) {
        auto row = [y](cairo_surface_t* s) {
            // Each picture is stepped through by its own stride, since Cairo may pad the rows.
            return cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        };
        const unsigned char* a = row(shown);
        const unsigned char* b = row(fresh.get());
        for (int x = 0; x < cairo_image_surface_get_width(shown); ++x) {
            // The fourth byte of a 24-bit pixel is unused.
            stale += std::memcmp(a + 4 * x, b + 4 * x, 3) != 0;
        }
    }
    return stale;
}

bool isShown(const ui::View& view)
{
    // A view is out of sight as soon as one of its ancestors is hidden, though its own flag says
    // otherwise.
    for (const ui::View* v = &view; v; v = v->superview())
        if (v->isHidden())
            return false;
    return true;
}

} // namespace

// Fills words_ with a handler for each command; execute calls it with the text after the command's
// word. A handler writes its answer to answers_ and throws Error for a request it cannot carry
// out. The handlers capture this, so a Driver must stay where it was made: a copy's handlers would
// still act on the first one.
Driver::Driver(std::istream& commands, std::ostream& answers, std::ostream& errors, foundation::ManualClock& clock,
               backend::KeyMap keys)
    : commands_(commands), answers_(answers), errors_(errors), clock_(clock), keyboard_(std::move(keys), wheels_)
{
    words_["tap"] = [this](const std::string& arguments) {
        if (menu_.isOpen()) { // as in the window, a click elsewhere only closes the menu
            menu_.close();
            return;
        }
        ui::View* view = &viewNamed(oneWord(arguments, "a name"));
        // Climbs to the nearest control, so that naming a label inside a button taps the button.
        // Running out of superviews leaves view null.
        while (view && !dynamic_cast<ui::Control*>(view))
            view = view->superview();
        if (!view)
            throw Error(quoted(arguments) + " is neither a control nor inside one");
        tapAsAFinger(static_cast<ui::Control&>(*view), arguments);
    };
    words_["set"] = [this](const std::string& arguments) {
        // The text is taken as it stands, spaces included, and with none after the name the label
        // is emptied.
        auto [name, text] = firstWord(arguments);
        labelNamed(name).setText(text);
    };
    words_["text"] = [this](const std::string& arguments) {
        std::string name = oneWord(arguments, "a name");
        // Text fields are tried first because labelNamed throws for whatever is not a label.
        if (auto* field = dynamic_cast<ui::TextField*>(&viewNamed(name)))
            answers_ << field->text() << '\n';
        else
            answers_ << labelNamed(name).text() << '\n';
    };
    words_["shown"] = [this](const std::string& arguments) {
        answers_ << (isShown(viewNamed(oneWord(arguments, "a name"))) ? 1 : 0) << '\n';
    };
    words_["focused"] = [this](const std::string& arguments) {
        noArguments(arguments);
        const ui::View* focused = window().focusedView();
        // With nothing focused an empty line is written, so a reader can still count on one line
        // for an answer.
        answers_ << (focused ? focused->name() : "") << '\n';
    };
    words_["color"] = [this](const std::string& arguments) {
        const ui::Color& c = labelNamed(oneWord(arguments, "a name")).textColor();
        answers_ << foundation::format("%g %g %g %g", double(c.red), double(c.green), double(c.blue), double(c.alpha)) << '\n';
    };
    words_["call"] = [this](const std::string& arguments) {
        // Only operations without arguments or a result fit this table. One added here should be
        // named in the error message below too, which lists them by hand.
        static const std::map<std::string, void (MainViewController::*)()> operations = {
            {"keypadDone", &MainViewController::keypadDone},
            {"pickerDone", &MainViewController::pickerDone},
            {"solveControllerDone", &MainViewController::solveControllerDone},
            {"solve", &MainViewController::solve},
        };
        auto operation = operations.find(oneWord(arguments, "an operation"));
        if (operation == operations.end())
            throw Error("unknown operation " + quoted(arguments) + " (keypadDone, pickerDone, solveControllerDone, solve)");
        (mainScreen().*operation->second)();
    };
    words_["state"] = [this](const std::string& arguments) {
        noArguments(arguments);
        answers_ << mainScreen().solvingFor << ' ' << mainScreen().showSolveController << '\n';
    };
    words_["key"] = [this](const std::string& arguments) {
        auto event = backend::keyEventNamed(oneWord(arguments, "a key"));
        if (!event)
            throw Error("unknown key " + quoted(arguments) + " (one character, Space, Enter, Escape, Backspace, Delete, "
                        "Left, Right, Up, Down, Tab, PageUp, PageDown, Home, End, F1, F10, each also after Ctrl+ or Shift+)");
        // The wheels are told the window before the key is handled, for keyboard_ was built on
        // this same wheels_ object.
        wheels_.setWindow(&window());
        // Through the window's own translation: a key it would not hand on does nothing.
        auto key = backend::keyPressOf(*event);
        if (key && !menu_.press(*key)) // the open menu's keys first, as in the window
            keyboard_.type(window(), *key);
    };
    words_["menu"] = [this](const std::string& title) {
        if (!menu_.isOpen())
            throw Error("no menu is open (tap menuButton opens one)");
        const auto& items = menu_.items();
        // Without a title the items are listed, one to a line. Otherwise the whole rest of the
        // line is the title, so titles with spaces need no quotes, and it must match exactly.
        if (title.empty()) {
            for (size_t i = 0; i < items.size(); ++i)
                answers_ << items[i].title << (int(i) == menu_.lit() ? " (lit)" : "") << '\n';
            return;
        }
        auto item = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.title == title; });
        if (item == items.end())
            throw Error("the menu has no item " + quoted(title));
        // The distance from the first item is the index that choose expects: the third item gives
        // 2.
        menu_.choose(static_cast<int>(item - items.begin()));
    };
    words_["clipboard"] = [this](const std::string& arguments) {
        noArguments(arguments);
        // A line break is added only where the text does not end in one, so the answer closes its
        // line without an empty one after it.
        answers_ << clipboard_ << (clipboard_.ends_with('\n') ? "" : "\n");
    };
    words_["where"] = [this](const std::string& arguments) {
        ui::View& view = viewNamed(oneWord(arguments, "a name"));
        // The bounds are converted to the root view's coordinates, so the answer does not depend
        // on how deeply the view is nested. The four numbers are x, y, width and height.
        ui::Rect r = view.convertRectToRoot(view.bounds());
        answers_ << foundation::format("%g %g %g %g", r.x, r.y, r.width, r.height) << '\n';
    };
    words_["shot"] = [this](const std::string& path) {
        if (path.empty())
            throw Error("expects the name of a PNG file");
        window().layoutIfNeeded();
        // An empty string from writePng means that the file was written. The path is the whole
        // rest of the line and may hold spaces.
        if (std::string problem =
                backend::writePng(window(), ui::Screen::mainScreen().scale(), path, &wheels_, &keyboard_.keys());
            !problem.empty())
            throw Error(problem);
    };
    words_["crowded"] = [this](const std::string& arguments) {
        noArguments(arguments);
        window().layoutIfNeeded();
        for (const std::string& line :
             backend::crowdedTexts(look_.drawnTexts(window(), ui::Screen::mainScreen().scale()), window().bounds()))
            answers_ << line << '\n';
    };
    words_["scale"] = [this](const std::string& arguments) {
        const std::string text = oneWord(arguments, "a scale");
        double scale = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        // Written as !(scale > 0) so that a NaN, for which every comparison is false, is refused
        // with zero and the negative numbers.
        if (error != std::errc() || end != text.data() + text.size() || !(scale > 0) || !std::isfinite(scale))
            throw Error("expects a scale, a positive number of pixels a point, not \"" + text + "\"");
        backend::rescale(window(), scale);
        // A new scale needs a picture of another size, so show makes it anew, at the scale the
        // screen has after the call before it.
        show(window());
    };
    words_["bands"] = [this](const std::string& arguments) {
        const ResistorModel& model = modelNamed(mainScreen(), oneWord(arguments, "a model name"));
        answers_ << rgb(model.bodyColour());
        // Bands count from 1. The answer is six colours on one line, the body's first, each
        // written as three numbers with commas.
        for (int band = 1; band <= 5; ++band)
            answers_ << ' ' << rgb(model.bandColour(band));
        answers_ << '\n';
    };
    words_["value"] = [this](const std::string& arguments) {
        const ResistorModel& model = modelNamed(mainScreen(), oneWord(arguments, "a model name"));
        answers_ << foundation::format("%g %g", double(model.value()), double(model.tolerance())) << '\n';
    };
    words_["spin"] = [this](const std::string& arguments) {
        noArguments(arguments);
        answers_ << mainScreen().Get_Spin_Resistors() << '\n';
    };
    words_["interval"] = [this](const std::string& arguments) {
        noArguments(arguments);
        // animationTimer also answers nullptr for a timer that has been invalidated, so a stopped
        // timer never reports its old interval.
        const auto timer = glViewOf(mainScreen()).animationTimer();
        if (!timer)
            throw Error("the GL view's frame timer is stopped");
        answers_ << foundation::format("%g", timer->timeInterval()) << '\n';
    };
    words_["frame"] = [this](const std::string& path) {
        if (path.empty())
            throw Error("expects the name of a PNG file");
        window().layoutIfNeeded(); // the first layout pass draws the first frame
        writeFramePng(glViewOf(mainScreen()).layer(), path);
    };
    words_["wheel"] = [this](const std::string& arguments) {
        auto [componentText, rowText] = firstWord(arguments);
        ui::PickerView& picker = openPicker();
        long component = wheelNumber(picker, componentText);
        // Wheels and rows both count from 0: "wheel 0 3" turns the first wheel to its fourth row.
        // oneWord refuses a third number.
        long row = count(oneWord(rowText, "a row"), "a row");
        long rows = picker.numberOfRowsInComponent(component);
        if (row >= rows)
            throw Error(foundation::format("wheel %ld has no row %ld (it has %ld)", component, row, rows));
        picker.userSelectRow(row, component);
    };
    words_["rows"] = [this](const std::string& arguments) {
        ui::PickerView& picker = openPicker();
        long component = wheelNumber(picker, oneWord(arguments, "a wheel"));
        std::string titles;
        // The bar goes before each title but the first, so three rows read "a|b|c" and a wheel
        // without rows gives an empty line.
        for (long row = 0; row < picker.numberOfRowsInComponent(component); ++row)
            titles += (row ? "|" : "") + picker.titleForRow(row, component);
        answers_ << titles << '\n';
    };
    words_["selected"] = [this](const std::string& arguments) {
        ui::PickerView& picker = openPicker();
        answers_ << picker.selectedRowInComponent(wheelNumber(picker, oneWord(arguments, "a wheel"))) << '\n';
    };
    words_["panels"] = [this](const std::string& arguments) {
        if (!arguments.empty())
            throw Error("takes no arguments");
        // Only direct subviews of the main view are looked at, and no open panel means no output
        // rather than an error.
        for (auto& view : mainScreen().view()->subviews()) {
            if (!isPanel(*view))
                continue;
            ui::Rect f = view->presentationFrame();
            answers_ << foundation::format("%s %g %g %g %g", view->name().c_str(), f.x, f.y, f.width, f.height) << '\n';
        }
    };
    words_["nearest"] = [this](const std::string& arguments) {
        noArguments(arguments);
        const parts::NearestValues& nearest = mainScreen().partsStrip().nearest();
        // Three cases: neither values nor a note is an error, a note without values is answered
        // alone, and otherwise both neighbours go on one line. Only `below` is tested before both
        // are used, so the two must be set together.
        if (!nearest.below && nearest.note.empty())
            throw Error("no resistor is computed");
        if (!nearest.below) {
            answers_ << nearest.note << '\n';
            return;
        }
        auto side = [](const char* name, const parts::Candidate& candidate) {
            return std::string(name) + ' ' + candidate.value.text + ' ' + voltsText(candidate.vout) + ' ' +
                   parts::errorText(candidate.errorPercent);
        };
        answers_ << side("below", *nearest.below) << ' ' << side("above", *nearest.above) << '\n';
    };
    words_["pairs"] = [this](const std::string& arguments) {
        noArguments(arguments);
        ui::View& panel = openPairs();
        if (auto* note = dynamic_cast<ui::Label*>(panel.findViewNamed("note")); note && !note->isHidden())
            answers_ << note->text() << '\n';
        // Rows are found by name, pair1, pair2 and so on, and the first one missing or hidden ends
        // the list. The panel must therefore fill its rows from the top, without gaps.
        for (int row = 1; ui::View* control = panel.findViewNamed(foundation::format("pair%d", row)); ++row) {
            if (control->isHidden())
                break;
            std::string line = std::to_string(row);
            // Each cell is a label named after its row and column, such as pair1Vout for the first
            // row. The answer starts with the row's number and sets a bar before each cell.
            for (const char* column : {"R1", "R2", "Vout", "Error", "Hi", "Lo", "Current"})
                line += '|' + dynamic_cast<ui::Label&>(*control->findViewNamed(foundation::format("pair%d%s", row, column))).text();
            answers_ << line << '\n';
        }
    };
    words_["choose"] = [this](const std::string& arguments) {
        const long row = count(oneWord(arguments, "a row"), "a row");
        // Hidden rows keep their control, so being found is not enough: a row beyond the filled
        // ones is refused as missing.
        auto* control = dynamic_cast<ui::Control*>(openPairs().findViewNamed(foundation::format("pair%ld", row)));
        if (!control || control->isHidden())
            throw Error(foundation::format("the best-pairs list has no row %ld", row));
        tapAsAFinger(*control, foundation::format("pair%ld", row));
    };
    words_["advance"] = [this](const std::string& arguments) {
        // present goes along as a callback, so that the window can be drawn during the span and
        // not only once execute is done with the command.
        foundation::RunLoop::main().advance(clock_, seconds(oneWord(arguments, "a number of seconds")),
                                            [this] { present(); });
    };
    words_["stale"] = [this](const std::string& arguments) {
        noArguments(arguments);
        if (!shown_)
            throw Error("the application has no window");
        // Zero means that redrawing only the damaged parts has left the same picture as drawing
        // the whole window would.
        answers_ << stalePixels(shown_.get(), look_, window(), ui::Screen::mainScreen().scale()) << '\n';
    };
}

int Driver::run(ui::Application& application)
{
    // While there is no key window nothing is drawn, and each command ends in an error, at the
    // latest when execute asks for the window.
    if (ui::Window* window = application.keyWindow()) {
        backend::addMenuButton(*window, [this] { backend::openUnderMenuButton(menu_, this->window(), windowActions_); });
        show(*window);
    }
    bool failed = false;
    std::string line;
    // The menu's Quit ends the run as it ends the window's: no line after it is carried out.
    for (int number = 1; !quit_ && std::getline(commands_, line); ++number) {
        // Scripts with Windows line ends leave a carriage return, which would otherwise become
        // part of the last argument.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipped lines are still counted, since the loop's header raises the number, so messages
        // name the line as an editor shows it.
        if (line.empty() || line.front() == '#')
            continue;
        try {
            execute(line);
        } catch (const Error& error) {
            errors_ << "divider-driver: line " << number << ": " << error.what() << '\n';
            // One failed command does not stop the script; it is remembered for the exit status.
            failed = true;
        }
        // Flushed after each command, so a program that talks to the driver through a pipe can
        // read the answer before it sends the next line.
        answers_.flush();
    }
    damage_.reset(); // it observes the window, which the application ends after this
    return failed ? 1 : 0;
}

void Driver::execute(const std::string& line)
{
    auto [word, arguments] = firstWord(line);
    auto command = words_.find(word);
    if (command == words_.end())
        throw Error("unknown command " + quoted(word));
    try {
        command->second(arguments);
    } catch (const Error& error) {
        throw Error(word + ": " + error.what());
    } catch (const ui::LayoutError& error) {
        // A panel whose layout cannot be loaded does not open; the main screen goes on.
        throw Error(word + ": " + error.what());
    }
    // What the window's event loop does after every event: lay out, run what fell due, draw.
    window().layoutIfNeeded();
    // Timers run after the layout, so they meet views in their places. They may change views in
    // turn, which is why present lays out once more before it draws.
    foundation::RunLoop::main().fireDueTimers();
    present();
}

void Driver::show(ui::Window& window)
{
    double scale = ui::Screen::mainScreen().scale();
    // The picture and the damage record are made for the same size and scale and must be replaced
    // together. The new picture is blank, so everything is marked as damaged before the first
    // present.
    shown_ = {newPicture(window.bounds().size(), scale), cairo_surface_destroy};
    damage_.emplace(window.bounds().size(), scale);
    damage_->observe(window);
    damage_->addEverything();
    present();
}

void Driver::present()
{
    if (!damage_)
        return; // no window: nothing to draw
    window().layoutIfNeeded();
    // Only what damage_ has gathered from the window is drawn again, into the picture kept from
    // earlier calls. Changes that escape the record show up in the count that "stale" gives.
    compositor_.redraw(shown_.get(), window(), {ui::Screen::mainScreen().scale(), 0, 0}, *damage_);
}

void Driver::tapAsAFinger(ui::Control& control, const std::string& name)
{
    // The window's pointer presses what its hit test finds at the point: only that is in reach.
    ui::Rect at = control.convertRectToRoot(control.bounds());
    // The centre stands for the whole control: one at x 20 with width 100 is tried at x 70. If
    // only its edge is covered, it can still be tapped.
    ui::Point centre{at.x + at.width / 2, at.y + at.height / 2};
    if (backend::controlAt(window(), centre) == &control) {
        control.tap();
        return;
    }
    // From here on the tap has failed, and the rest finds the most telling reason: hidden first,
    // then a panel in the way, then some other view.
    if (!isShown(control))
        throw Error(quoted(name) + " cannot be reached: it is hidden");
    // Climbs from the view that was hit to the panel it belongs to. A panel that holds the control
    // itself is passed over, since it does not cover it.
    for (ui::View* over = window().hitTest(centre); over; over = over->superview())
        if (isPanel(*over) && !over->isAncestorOf(&control))
            throw Error(quoted(name) + " cannot be reached: the " + over->name() + " lies over it");
    throw Error(quoted(name) + " cannot be reached: a touch at its centre meets another view");
}

// Looked up at every call rather than stored. This and the lookups below throw instead of
// answering null, so callers may use the reference without a check.
ui::Window& Driver::window() const
{
    ui::Window* window = ui::Application::shared().keyWindow();
    if (!window)
        throw Error("the application has no window");
    return *window;
}

// The root controller can be of another class, so it is checked by a cast.
MainViewController& Driver::mainScreen() const
{
    auto* screen = dynamic_cast<MainViewController*>(window().rootViewController());
    if (!screen)
        throw Error("the window shows no main screen");
    return *screen;
}

ui::View& Driver::viewNamed(const std::string& name) const
{
    ui::View* view = window().topmostViewNamed(name);
    if (!view)
        throw Error("no view named " + quoted(name));
    return *view;
}

ui::View& Driver::openPairs() const
{
    ui::View* panel = window().topmostViewNamed("BestPairsController");
    if (!panel)
        throw Error("no best-pairs panel is open");
    return *panel;
}

ui::PickerView& Driver::openPicker() const
{
    // No view named "picker" and a view of that name that is not a picker give the same null and
    // the same error.
    auto* picker = dynamic_cast<ui::PickerView*>(window().topmostViewNamed("picker"));
    if (!picker)
        throw Error("no picker is open");
    return *picker;
}

// Wheels count from 0, so a picker with 3 wheels takes 0 to 2. count has already refused negative
// numbers and text that is not a number.
long Driver::wheelNumber(ui::PickerView& picker, const std::string& text)
{
    long component = count(text, "a wheel");
    if (component >= picker.numberOfComponents())
        throw Error(foundation::format("the picker has no wheel %ld (it has %ld)", component, picker.numberOfComponents()));
    return component;
}

ui::Label& Driver::labelNamed(const std::string& name) const
{
    // A name that matches nothing has thrown in viewNamed by now, so a null here means a view of
    // another kind.
    auto* label = dynamic_cast<ui::Label*>(&viewNamed(name));
    if (!label)
        throw Error(quoted(name) + " is no label");
    return *label;
}
