/// \file Drawing resistor models through Mesa: the bands show where the mesh puts them.
#include "ColourNames.h"
#include "gl/tests/GLTestFrame.h"
#include "scene/ResistorModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two models side by side, seen head-on through an orthographic camera at 2 model units a
// pixel: x from -120 to 120, y from -220 to 220, 120 × 220 pixels. Light 0 gives white ambient
// light only, so every piece shows exactly its own colour.
class ResistorDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string whyNot;
        frame_ = GLTestFrame::make(60, 110, 2, whyNot);
        if (!frame_)
            GTEST_SKIP() << whyNot;
        ASSERT_EQ(frame_->status(), GLenum(GL_FRAMEBUFFER_COMPLETE_OES));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(-120, 120, -220, 220, 1, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat white[] = {1, 1, 1, 1}, none[] = {0, 0, 0, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_AMBIENT, white);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The colour at model height y in the column of model x, both in model units.
    std::string at(float x, float y) const
    {
        return colourName(frame_->pixel(int((x + 120) / 2), int((220 - y) / 2)), 1);
    }

    std::unique_ptr<GLTestFrame> frame_;
};

} // namespace

TEST_F(ResistorDrawTest, BandsShowWhereTheMeshPutsThemAndEachModelKeepsItsOwnTurn)
{
    // Left: 4.7 kΩ at 5 %, turned upside down. Right: 47.5 Ω at 1 %, upright.
    ResistorModel left(-60, 0, -500), right(60, 0, -500);
    left.setValue(4700);
    left.setRotation(0, 0, 180);
    right.setToleranceBand(false);
    right.setValue(47.5f);
    left.draw();
    right.draw();
    ASSERT_TRUE(frame_->present());

    struct Case {
        const char* what;
        float y;
        const char* left;
        const char* right;
    };
    // Heights inside each span of the upright model, from the top down.
    const Case cases[] = {
        {"above the leads", 219, "transparent", "transparent"},
        {"upper lead", 179, "leadgrey", "leadgrey"},
        {"body", 125, "beige", "lightblue"},
        {"band 1 position", 85, "beige", "yellow"},
        {"body", 65, "beige", "lightblue"},
        {"band 2 position", 45, "gold", "violet"},
        {"body", 20, "beige", "lightblue"},
        {"band 3 position", -1, "red", "green"},
        {"body", -25, "beige", "lightblue"},
        {"band 4 position", -49, "violet", "gold"},
        {"body", -67, "beige", "lightblue"},
        {"band 5 position", -85, "yellow", "brown"},
        {"body", -125, "beige", "lightblue"},
        {"lower lead", -179, "leadgrey", "leadgrey"},
        {"below the leads", -219, "transparent", "transparent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at y " + std::to_string(c.y));
        EXPECT_EQ(at(-59, c.y), c.left);
        EXPECT_EQ(at(61, c.y), c.right);
        EXPECT_EQ(at(1, c.y), "transparent"); // between the two
        EXPECT_EQ(at(-119, c.y), "transparent");
    }
}

TEST_F(ResistorDrawTest, DrawingLeavesTheMatrixLightingAndClientArraysAsFound)
{
    glTranslatef(3, 4, 5);
    GLfloat before[16], after[16];
    GLint depthBefore = 0, depthAfter = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    ResistorModel model(0, 0, -500);
    model.setRotation(30, 40, 50);
    model.draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]) << "element " << i;
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
