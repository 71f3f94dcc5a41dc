/// \file Build-time generator of the resistor mesh: writes ResistorMesh as constant C++ data.
// The body and bands are one surface of revolution cut from a 14-ring profile; the leads are
// octagonal wires along a bent centre line. Every quad and triangle has vertices of its own
// (so flat caps can meet smooth sides), and the vertices shared in space carry equal normals.
#include "scene/ResistorMesh.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Vec {
    double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec normalized(Vec a) { return (1 / std::sqrt(dot(a, a))) * a; }

// Exact zeros at the quarter turns keep the mesh symmetric to the last bit.
double snapped(double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; }
double cosDegrees(int degrees) { return snapped(std::cos(degrees * std::numbers::pi / 180)); }
double sinDegrees(int degrees) { return snapped(std::sin(degrees * std::numbers::pi / 180)); }

struct Corner {
    Vec position, normal;
};

struct Piece {
    std::vector<Corner> corners;
    std::vector<int> indices;

    // The quad a0, a1, b1, b0 (b0 across from a0) as the vertices q = a0, q + 1 = b1, q + 2 = b0,
    // q + 3 = a1 and the triangles (q, q + 1, q + 2), (q + 1, q, q + 3).
    void addQuad(const Corner& a0, const Corner& a1, const Corner& b0, const Corner& b1)
    {
        const int q = int(corners.size());
        corners.insert(corners.end(), {a0, b1, b0, a1});
        indices.insert(indices.end(), {q, q + 1, q + 2, q + 1, q, q + 3});
    }
    void addTriangle(const Corner& a, const Corner& b, const Corner& c)
    {
        const int q = int(corners.size());
        corners.insert(corners.end(), {a, b, c});
        indices.insert(indices.end(), {q, q + 1, q + 2});
    }
};

// The body's profile from -Y to +Y: ring height, radius and the axial part of the normal.
struct Ring {
    double y, radius, normalY;
};
constexpr Ring profile[14] = {
    {-138.75, 7.7, -0.601},       {-112.8579, 27.1946, -0.591}, {-95.7401, 39.4449, -0.433},
    {-75.5476, 45.3905, -0.110},  {-59.3367, 44.3711, 0.150},   {-38.9434, 39.3461, 0.170},
    {-13.0382, 36.8169, 0.049},   {9.0382, 36.8169, -0.051},    {33.9434, 39.3461, -0.171},
    {54.3367, 44.3711, -0.143},   {75.5476, 45.3905, 0.117},    {95.7401, 39.4449, 0.433},
    {112.8579, 27.1946, 0.597},   {138.75, 7.0711, 0.614},
};
constexpr int segments = 24; // around the axis, 15 degrees each
// The profile span (from ring k to ring k + 1) each band covers; the body takes the rest.
constexpr int bandSpans[5] = {10, 8, 6, 4, 2};

Corner ringCorner(int ring, int segment)
{
    const Ring& r = profile[ring];
    const double c = cosDegrees(15 * segment), s = sinDegrees(15 * segment);
    const double radial = std::sqrt(1 - r.normalY * r.normalY);
    return {{r.radius * c, r.y, r.radius * s}, {radial * c, r.normalY, radial * s}};
}

void addSpan(Piece& piece, int span)
{
    for (int i = 0; i < segments; ++i)
        piece.addQuad(ringCorner(span, i), ringCorner(span, i + 1), ringCorner(span + 1, i),
                      ringCorner(span + 1, i + 1));
}

// The +Y lead: its centre line, straight out of the body and then bent through a right angle
// in four straight pieces; the -Y lead is its mirror image.
constexpr Vec leadPath[6] = {{0, 134.252, 0.2519},  {0, 150, 0.2519},       {0, 171.936, -3.796},
                             {0, 189.754, -17.272}, {0, 199.796, -37.228}, {0, 200, -59.5669}};
constexpr int pathPoints = 6;
constexpr double leadRadius = 10;

// The octagonal section at path point i, corners at 45 degree steps from +X. The end sections
// lie in the planes y = 134.252 and z = -59.5669; a section at a bend lies in the plane that
// halves the bend and is stretched across it, so the straight pieces meet without a gap.
Corner leadCorner(int i, int corner)
{
    const Vec u{1, 0, 0};
    Vec planeNormal;
    double stretch = 1;
    if (i == 0) {
        planeNormal = {0, 1, 0};
    } else if (i == pathPoints - 1) {
        planeNormal = {0, 0, -1};
    } else {
        const Vec in = normalized(leadPath[i] - leadPath[i - 1]);
        const Vec out = normalized(leadPath[i + 1] - leadPath[i]);
        planeNormal = normalized(in + out);
        stretch = 1 / dot(planeNormal, in);
    }
    const Vec v = cross(u, planeNormal);
    const double c = cosDegrees(45 * corner), s = sinDegrees(45 * corner);
    return {leadPath[i] + leadRadius * c * u + leadRadius * stretch * s * v, c * u + s * v};
}

// A flat octagonal cap: the square of the even corners and the four triangles cut off around
// it, each with vertices of its own: 16 vertices, 6 triangles.
void addCap(Piece& piece, int i, Vec normal)
{
    Corner c[9];
    for (int k = 0; k < 9; ++k)
        c[k] = {leadCorner(i, k).position, normal};
    piece.addQuad(c[0], c[2], c[6], c[4]);
    for (int k = 0; k < 8; k += 2)
        piece.addTriangle(c[k], c[k + 1], c[k + 2]);
}

Piece makeLeads()
{
    Piece lead;
    for (int i = 0; i + 1 < pathPoints; ++i)
        for (int k = 0; k < 8; ++k)
            lead.addQuad(leadCorner(i, k), leadCorner(i, k + 1), leadCorner(i + 1, k),
                         leadCorner(i + 1, k + 1));
    addCap(lead, 0, {0, -1, 0});
    addCap(lead, pathPoints - 1, {0, 0, -1});

    Piece leads = lead;
    const int first = int(lead.corners.size());
    for (const Corner& c : lead.corners)
        leads.corners.push_back({{c.position.x, -c.position.y, c.position.z},
                                 {c.normal.x, -c.normal.y, c.normal.z}});
    for (int index : lead.indices)
        leads.indices.push_back(first + index);
    return leads;
}

// Shortest text that reads back as the same float, always with a point or an exponent.
std::string floatLiteral(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(float(value)));
    std::string literal = text;
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    return literal + "f";
}

void writeVectors(FILE* out, const std::vector<Corner>& corners, Vec Corner::*member)
{
    std::fputs("        {\n", out);
    for (const Corner& c : corners) {
        const Vec& v = c.*member;
        std::fprintf(out, "            {%s, %s, %s},\n", floatLiteral(v.x).c_str(), floatLiteral(v.y).c_str(),
                     floatLiteral(v.z).c_str());
    }
    std::fputs("        },\n", out);
}

// Writes one piece in the shape that ResistorMesh.h gives it, or says why the counts differ.
template <typename Shape>
bool writePiece(FILE* out, const std::string& name, const Piece& piece)
{
    if (int(piece.corners.size()) != Shape::vertexCount || int(piece.indices.size()) != Shape::indexCount) {
        std::fprintf(stderr,
                     "MakeResistorMesh: %s has %zu vertices and %zu indices, ResistorMesh.h wants %d and %d\n",
                     name.c_str(), piece.corners.size(), piece.indices.size(), Shape::vertexCount,
                     Shape::indexCount);
        return false;
    }
    std::fprintf(out, "    { // %s\n", name.c_str());
    writeVectors(out, piece.corners, &Corner::position);
    writeVectors(out, piece.corners, &Corner::normal);
    std::fputs("        {", out);
    for (std::size_t i = 0; i < piece.indices.size(); ++i)
        std::fprintf(out, "%s%d,", i % 12 == 0 ? "\n            " : " ", piece.indices[i]);
    std::fputs("\n        },\n    },\n", out);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeResistorMesh OUTPUT.cpp\n");
        return 2;
    }
    Piece body, bands[5];
    for (int span = 0; span + 1 < 14; ++span) {
        const auto band = std::find(std::begin(bandSpans), std::end(bandSpans), span);
        addSpan(band == std::end(bandSpans) ? body : bands[band - bandSpans], span);
    }
    const Piece leads = makeLeads();

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "MakeResistorMesh: cannot write %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::fputs("/// \\file The resistor mesh, written by MakeResistorMesh; do not edit.\n"
               "#include \"scene/ResistorMesh.h\"\n\n"
               "const ResistorMeshData ResistorMesh = {\n", out);
    using BandShape = std::remove_extent_t<decltype(ResistorMeshData::bands)>;
    bool ok = writePiece<decltype(ResistorMeshData::body)>(out, "body", body);
    std::fputs("    {\n", out);
    for (int b = 0; b < 5; ++b)
        ok = ok && writePiece<BandShape>(out, "band " + std::to_string(b + 1), bands[b]);
    std::fputs("    },\n", out);
    ok = ok && writePiece<decltype(ResistorMeshData::leads)>(out, "leads", leads);
    std::fputs("};\n", out);
    if (std::fclose(out) != 0 || !ok) {
        if (ok)
            std::fprintf(stderr, "MakeResistorMesh: cannot write %s: %s\n", argv[1], std::strerror(errno));
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
