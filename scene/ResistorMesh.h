/// \file The constant geometry of one axial-lead resistor: a body, five band rings, two bent leads.
#pragma once

#include <cstdint>

/// One separately coloured piece: N vertices (x, y, z) with one unit normal each, and M indices,
/// three a triangle, counting from the piece's first vertex.
template <int N, int M>
struct ResistorMeshPiece {
    static constexpr int vertexCount = N;
    static constexpr int indexCount = M;
    float vertices[N][3];
    float normals[N][3];
    std::uint16_t indices[M];
};

/// The pieces in drawing order. The model's axis is Y and its centre the origin; band 1 lies
/// nearest +Y, band 5 nearest -Y; the leads leave both ends and bend back towards -Z.
struct ResistorMeshData {
    ResistorMeshPiece<768, 1152> body;
    ResistorMeshPiece<96, 144> bands[5];
    ResistorMeshPiece<384, 552> leads;
};

/// Generated at build time by tools/MakeResistorMesh.cpp.
extern const ResistorMeshData ResistorMesh;
