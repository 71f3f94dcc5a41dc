/// \file Layout files made into views, outlets and actions, and the errors that name where a layout is wrong.
#include "foundation/tests/BinaryPlist.h"
#include "foundation/tests/FixtureResources.h"
#include "ui/Label.h"
#include "ui/LayoutLoader.h"
#include "ui/tests/LoadError.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Writes layout files, has a controller load them, and checks either the views and connections
// that result or the text of the error. write() puts the body of the root dictionary into
// Screen.plist, and this controller loads that file when its view is first asked for. It declares
// two required outlets and one action, so a layout must name both outlets to load. The fault tests
// read the message through loadError(); those that inspect outlets or views create a controller of
// their own.
class Screen : public ViewController {
public:
    Screen() : ViewController("Screen")
    {
        // Both outlets are required by default. Each keeps a reference to the member it fills,
        // which works because the controller cannot be copied.
        outlet("title", title, "Label");
        outlet("panel", panel, "View");
        // Recording the sender's tag shows both that the action ran and which control it was wired
        // to.
        action("ButtonPressed:", [this](Control* sender) { pressedTags.push_back(sender->tag()); });
    }
    // Copies the text now, because reading `title` after the load could not show whether the
    // outlet was already connected when viewDidLoad ran.
    void viewDidLoad() override { loadedWithTitle = title ? title->text() : "(none)"; }

    Label* title = nullptr;
    View* panel = nullptr;
    std::vector<int> pressedTags;
    std::string loadedWithTitle;
};

// Writes layouts into a folder of their own and points the bundle at it.
class LayoutLoaderTest : public FixtureResources {
protected:
    // `body` goes in unescaped, as the key and value pairs of the root dictionary.
    void write(const std::string& body)
    {
        writeFile("Screen.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>");
    }
    // The leading :: reaches the free template, which this member of the same name would otherwise
    // hide.
    std::string loadError() { return ::loadError<Screen>(); }
};

// Connects both required outlets, the root view itself serving as `panel`. The button's
// "labelledBy" refers to the label's "name", not to its outlet, although both are "title" here.
// Frames mix integers and reals, so both kinds of number are covered.
const char* goodLayout = R"(<key>view</key><dict>
  <key>class</key><string>View</string><key>frame</key><array><integer>0</integer><integer>20</integer><integer>320</integer><integer>460</integer></array>
  <key>outlet</key><string>panel</string>
  <key>subviews</key><array>
    <dict><key>class</key><string>Label</string><key>name</key><string>title</string>
      <key>frame</key><array><real>10</real><real>5</real><real>300</real><real>20</real></array>
      <key>outlet</key><string>title</string><key>text</key><string>Vin: ?</string>
      <key>textColor</key><array><integer>1</integer><integer>1</integer><integer>0</integer><integer>1</integer></array>
      <key>alignment</key><string>center</string><key>numberOfLines</key><integer>0</integer></dict>
    <dict><key>class</key><string>Button</string><key>name</key><string>key7</string><key>tag</key><integer>7</integer>
      <key>frame</key><array><integer>0</integer><integer>40</integer><integer>80</integer><integer>40</integer></array>
      <key>title</key><string>7</string><key>labelledBy</key><string>title</string>
      <key>actions</key><dict><key>touchDown</key><string>ButtonPressed:</string></dict></dict>
  </array></dict>)";

} // namespace

TEST_F(LayoutLoaderTest, BuildsTheTreeAndConnectsOutletsAndActionsBeforeViewDidLoad)
{
    write(goodLayout);
    Screen screen;
    // The first request does the loading; nothing is read from the file when the controller is
    // constructed.
    View* root = screen.view();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(screen.panel, root);
    ASSERT_NE(screen.title, nullptr);
    // The text from the file, not "(none)", proves that the outlet and the label's properties were
    // set before viewDidLoad.
    EXPECT_EQ(screen.loadedWithTitle, "Vin: ?");
    EXPECT_EQ(screen.title->frame(), (Rect{10, 5, 300, 20}));
    EXPECT_EQ(screen.title->textColor(), Color::colorWithRed(1, 1, 0, 1));
    EXPECT_EQ(screen.title->alignment(), TextAlignment::Center);
    EXPECT_EQ(screen.title->numberOfLines(), 0);
    // findViewNamed returns a plain View, and tap() needs the Button.
    auto* key = dynamic_cast<Button*>(root->findViewNamed("key7"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->labelledBy().get(), screen.title);
    EXPECT_EQ(screen.title->labelledBy(), nullptr);
    key->tap();
    // The layout wires touchDown to "ButtonPressed:", so one tap leaves one entry, the button's
    // tag 7.
    EXPECT_EQ(screen.pressedTags, std::vector<int>{7});
    EXPECT_EQ(screen.view(), root); // loaded once
}

TEST_F(LayoutLoaderTest, EveryFaultNamesTheFileAndTheEntry)
{
    // `what` labels the case in a failure report; `message` is a fragment that the error must
    // contain, not its whole text.
    struct Case { const char* what; std::string body; std::string message; };
    // Makes `inner` the rest of the sole subview of a valid 1 by 1 root. That subview is named
    // "field", which is why the expected messages place the fault at view.subviews[0] "field".
    auto entry = [](const std::string& inner) {
        return "<key>view</key><dict><key>class</key><string>View</string><key>frame</key><array><integer>0</integer>"
               "<integer>0</integer><integer>1</integer><integer>1</integer></array><key>subviews</key><array><dict>"
               "<key>name</key><string>field</string>" + inner + "</dict></array></dict>";
    };
    // A valid frame, added wherever the frame is not the fault, so that a missing one is not
    // reported instead.
    const std::string frame = "<key>frame</key><array><integer>0</integer><integer>0</integer><integer>5</integer><integer>5</integer></array>";
    // Most bodies also leave `title` and `panel` unconnected, yet the message expected is that of
    // the faulty entry: entry faults, unresolved captions included, are reported before the check
    // for required outlets. The last case has no other fault and connects just `panel`, so that
    // check names `title`. The two caption cases share a message: in one "field" exists but is the
    // Control itself, in the other no view is called "R1".
    const Case cases[] = {
        {"unknown class", entry("<key>class</key><string>Lable</string>" + frame), "entry view.subviews[0] \"field\": unknown class \"Lable\""},
        {"no class", entry(frame), "entry view.subviews[0] \"field\": has no \"class\""},
        {"no frame", entry("<key>class</key><string>Label</string>"), "has no \"frame\""},
        {"short frame", entry("<key>class</key><string>Label</string><key>frame</key><array><integer>0</integer></array>"),
         "\"frame\" must be an array of four numbers (x, y, width, height)"},
        {"unknown outlet", entry("<key>class</key><string>Label</string>" + frame + "<key>outlet</key><string>titel</string>"),
         "unknown outlet \"titel\""},
        {"outlet of the wrong class", entry("<key>class</key><string>View</string>" + frame + "<key>outlet</key><string>title</string>"),
         "outlet \"title\" needs a Label, not a View"},
        {"unknown action", entry("<key>class</key><string>Button</string>" + frame +
                                 "<key>actions</key><dict><key>touchDown</key><string>Pressed:</string></dict>"),
         "unknown action \"Pressed:\""},
        {"unknown event", entry("<key>class</key><string>Button</string>" + frame +
                                "<key>actions</key><dict><key>touchUp</key><string>ButtonPressed:</string></dict>"),
         "unknown control event \"touchUp\""},
        {"actions on a label", entry("<key>class</key><string>Label</string>" + frame +
                                     "<key>actions</key><dict><key>touchDown</key><string>ButtonPressed:</string></dict>"),
         "has \"actions\" but a Label is no control"},
        {"text of the wrong type", entry("<key>class</key><string>Label</string>" + frame + "<key>text</key><integer>5</integer>"),
         "\"text\" must be a string, not an integer"},
        {"colour out of range", entry("<key>class</key><string>Label</string>" + frame +
                                      "<key>textColor</key><array><integer>2</integer><integer>0</integer><integer>0</integer><integer>1</integer></array>"),
         "\"textColor\" must be an array of four numbers from 0 to 1"},
        {"negative line count", entry("<key>class</key><string>Label</string>" + frame +
                                      "<key>numberOfLines</key><integer>-1</integer>"),
         "\"numberOfLines\" must not be negative"},
        {"frame beyond any screen", entry("<key>class</key><string>Label</string><key>frame</key><array><integer>0</integer>"
                                          "<integer>0</integer><real>3e6</real><integer>5</integer></array>"),
         "\"frame\" must lie within 100000 points of the origin"},
        {"absurd font size", entry("<key>class</key><string>Label</string>" + frame + "<key>fontSize</key><real>1e308</real>"),
         "\"fontSize\" must be from 1 to 1000 points"},
        {"caption that is no label", entry("<key>class</key><string>Control</string>" + frame + "<key>labelledBy</key><string>field</string>"),
         "entry view.subviews[0] \"field\": \"labelledBy\" names no label \"field\""},
        {"caption not there", entry("<key>class</key><string>Label</string>" + frame + "<key>labelledBy</key><string>R1</string>"),
         "\"labelledBy\" names no label \"R1\""},
        {"unknown property", entry("<key>class</key><string>Label</string>" + frame + "<key>txet</key><string>x</string>"),
         "unknown property \"txet\""},
        {"entry not a dictionary", "<key>view</key><dict><key>class</key><string>View</string>" + frame +
                                       "<key>subviews</key><array><string>oops</string></array></dict>",
         "entry view.subviews[0]: must be a dictionary, not a string"},
        {"no root view", "<key>root</key><dict/>", "the root must be a dictionary with the entry \"view\""},
        {"required outlet left out", "<key>view</key><dict><key>class</key><string>View</string>" + frame +
                                         "<key>outlet</key><string>panel</string></dict>",
         "no entry connects the outlet \"title\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass replaces the layout of the one before under the same file name.
        write(c.body);
        std::string message = loadError();
        // The file's path follows the bracket and depends on the fixture's folder, so the prefix,
        // the file name and the fault are looked for separately.
        EXPECT_NE(message.find("layout \"Screen\" ("), std::string::npos) << message;
        EXPECT_NE(message.find("Screen.plist"), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_F(LayoutLoaderTest, AMissingOrBrokenFileIsAnError)
{
    // Nothing has been written yet in this test, so the file does not exist.
    EXPECT_NE(loadError().find("layout \"Screen\": no file Screen.plist in "), std::string::npos);
    // Uses writeFile because write() would add the closing tags, and this text has to break off in
    // the middle.
    writeFile("Screen.plist", "<plist><dict><key>view</key>");
    EXPECT_NE(loadError().find("not a property list"), std::string::npos);
}

TEST_F(LayoutLoaderTest, AClassThatCannotMakeItsViewLeavesItsEntryOut)
{
    // An empty pointer from the maker means that the view cannot be had, which is not an error.
    // The class name is one that no other test here uses, as the registration is not undone.
    registerLayoutClass("Unavailable", [](LayoutEntry&) { return std::shared_ptr<View>(); });
    // The left-out entry carries the required outlet `title`. The load must still succeed, unlike
    // one where no entry mentions the outlet.
    write(R"(<key>view</key><dict><key>class</key><string>View</string>
      <key>frame</key><array><integer>0</integer><integer>0</integer><integer>9</integer><integer>9</integer></array>
      <key>outlet</key><string>panel</string>
      <key>subviews</key><array><dict><key>class</key><string>Unavailable</string><key>outlet</key><string>title</string>
      <key>frame</key><array><integer>0</integer><integer>0</integer><integer>9</integer><integer>9</integer></array></dict></array></dict>)");
    Screen screen;
    EXPECT_TRUE(screen.view()->subviews().empty());
    // Code that uses even a required outlet therefore has to expect nullptr when its entry's class
    // made no view.
    EXPECT_EQ(screen.title, nullptr);
}

// When a load fails, the views built so far are freed, and outlets already filled would dangle
// unless they were emptied.
TEST_F(LayoutLoaderTest, AFailedLoadLeavesNoOutletPointingIntoItsFreedViews)
{
    const std::string frame = "<key>frame</key><array><integer>0</integer><integer>0</integer><integer>9</integer><integer>9</integer></array>";
    const std::string title = "<dict><key>class</key><string>Label</string><key>outlet</key><string>title</string>" + frame + "</dict>";
    const std::string panel = "<key>class</key><string>View</string><key>outlet</key><string>panel</string>" + frame;
    struct Case { const char* what; std::string body; };
    // The first body fails while the tree is being built, after `title` was connected; the second
    // builds its whole tree and fails at the check for required outlets.
    const Case cases[] = {
        {"an entry after a connected one is broken",
         "<key>view</key><dict>" + panel + "<key>subviews</key><array>" + title + "<string>oops</string></array></dict>"},
        {"a required outlet is left out after the others were connected", "<key>view</key><dict>" + panel + "</dict>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.body);
        // The controller has to outlive the exception so that its outlets can be examined;
        // loadError() would return just the text.
        Screen screen;
        EXPECT_THROW(screen.view(), LayoutError);
        EXPECT_EQ(screen.panel, nullptr);
        EXPECT_EQ(screen.title, nullptr);
    }
}

TEST_F(LayoutLoaderTest, AStringHoldingU0000IsRefusedByFileAndEntry)
{
    using namespace std::string_literals;
    // XML cannot represent U+0000, so this layout has to be a binary property list.
    BinaryPlist layout; // {"view": {"text": "Vin\0"}}
    // Objects are referred to by the order in which they are written, from 0. The root is 0, with
    // key 1 ("view") and value 2; dictionary 2 has key 3 ("text") and value 4, the offending
    // string.
    layout.dictionary({1}, {2});
    layout.string(u"view");
    layout.dictionary({3}, {4});
    layout.string(u"text");
    // The s suffix keeps the final U+0000 as a fourth character; a conversion from the bare
    // literal would stop before it.
    layout.string(u"Vin\0"s);
    writeFile("Screen.plist", layout.bytes());
    std::string message = loadError();
    // The view has neither class nor frame, yet the string is what is reported, so strings are
    // checked before the entry is interpreted.
    EXPECT_NE(message.find("Screen.plist): entry view.text: a string holds the character U+0000"), std::string::npos) << message;
}

TEST_F(LayoutLoaderTest, ViewsNestedTooDeeplyAreRefusedByFileAndEntry)
{
    // Each nested view adds two levels, its dictionary and its "subviews" array, so 1000 views go
    // far beyond the limit of 64.
    writeFile("Screen.plist", nestedViewsLayout(1000)); // 1.5 x 10^4 would pass the size a file may have
    std::string message = loadError();
    // Matches just the start of the path, which goes on repeating down to the level where loading
    // gave up.
    EXPECT_NE(message.find("Screen.plist): entry view.subviews[0].subviews[0]."), std::string::npos) << message;
    EXPECT_NE(message.find(": arrays and dictionaries nest deeper than 64 levels"), std::string::npos) << message;
}
