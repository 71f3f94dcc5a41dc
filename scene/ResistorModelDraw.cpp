/// \file Drawing a resistor model from the constant mesh with the fixed-function pipeline.
#include "ResistorMesh.h"
#include "ResistorModel.h"

#include <GLES/gl.h>

namespace {

template <typename Piece>
void drawPiece(const Piece& piece, const ResistorModel::Colour& colour)
{
    glVertexPointer(3, GL_FLOAT, 0, piece.vertices);
    glNormalPointer(GL_FLOAT, 0, piece.normals);
    glColor4ub(colour[0], colour[1], colour[2], colour[3]);
    glDrawElements(GL_TRIANGLES, Piece::indexCount, GL_UNSIGNED_SHORT, piece.indices);
}

} // namespace

void ResistorModel::draw() const
{
    glPushMatrix();
    glEnable(GL_LIGHTING);
    // The modelview is still the identity here, so the light comes from the same eye-space
    // direction (upper left, in front) for every model.
    const GLfloat lightPosition[] = {-500, 400, 200, 0};
    const GLfloat spotDirection[] = {0.707f, -0.707f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
    const GLfloat white[] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100);

    glTranslatef(position_[0], position_[1], position_[2]);
    glRotatef(rotation_[0], 1, 0, 0);
    glRotatef(rotation_[1], 0, 1, 0);
    glRotatef(rotation_[2], 0, 0, 1);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    drawPiece(ResistorMesh.body, bodyColour_);
    for (int band = 0; band < 5; ++band)
        drawPiece(ResistorMesh.bands[band], bandColours_[band]);
    drawPiece(ResistorMesh.leads, leadColour_);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    glDisable(GL_LIGHTING);
    glPopMatrix();
}
