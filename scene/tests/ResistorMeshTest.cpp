/// \file The generated resistor mesh: counts, extents, normals and a closed, gap-free surface.
#include "scene/ResistorMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Vec = std::array<float, 3>;

struct PieceView {
    const char* name;
    const float (*vertices)[3];
    const float (*normals)[3];
    const std::uint16_t* indices;
    int vertexCount, indexCount;

    Vec vertex(int i) const { return {vertices[i][0], vertices[i][1], vertices[i][2]}; }
    Vec normal(int i) const { return {normals[i][0], normals[i][1], normals[i][2]}; }
};

template <typename Piece>
PieceView view(const char* name, const Piece& p)
{
    return {name, p.vertices, p.normals, p.indices, Piece::vertexCount, Piece::indexCount};
}

std::vector<PieceView> pieces()
{
    const auto& m = ResistorMesh;
    return {view("body", m.body),       view("band 1", m.bands[0]), view("band 2", m.bands[1]),
            view("band 3", m.bands[2]), view("band 4", m.bands[3]), view("band 5", m.bands[4]),
            view("leads", m.leads)};
}

Vec sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(Vec a, Vec b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float length(Vec a) { return std::sqrt(dot(a, a)); }

float triangleArea(const PieceView& p, int t)
{
    const Vec a = p.vertex(p.indices[3 * t]);
    return length(cross(sub(p.vertex(p.indices[3 * t + 1]), a), sub(p.vertex(p.indices[3 * t + 2]), a))) / 2;
}

// The leads' caps are their only flat-shaded triangles.
bool isFlat(const PieceView& p, int t)
{
    const Vec n = p.normal(p.indices[3 * t]);
    return n == p.normal(p.indices[3 * t + 1]) && n == p.normal(p.indices[3 * t + 2]);
}

// How many triangles of the given pieces touch each edge, edges keyed by their end positions,
// so that the edges of different pieces (and of neighbouring quads) meet.
std::map<std::pair<Vec, Vec>, int> edgeUse(const std::vector<PieceView>& group)
{
    std::map<std::pair<Vec, Vec>, int> uses;
    for (const auto& p : group)
        for (int t = 0; t < p.indexCount / 3; ++t)
            for (int e = 0; e < 3; ++e) {
                Vec a = p.vertex(p.indices[3 * t + e]), b = p.vertex(p.indices[3 * t + (e + 1) % 3]);
                if (b < a)
                    std::swap(a, b);
                ++uses[{a, b}];
            }
    return uses;
}

} // namespace

TEST(ResistorMesh, PiecesHaveTheirCountsAndUseEveryVertexInRealTriangles)
{
    struct Case {
        const char* name;
        int vertices, indices;
    };
    const Case cases[] = {{"body", 768, 1152}, {"band 1", 96, 144}, {"band 2", 96, 144}, {"band 3", 96, 144},
                          {"band 4", 96, 144}, {"band 5", 96, 144}, {"leads", 384, 552}};
    const auto all = pieces();
    ASSERT_EQ(all.size(), std::size(cases));
    int total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PieceView& p = all[i];
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(p.name, cases[i].name);
        EXPECT_EQ(p.vertexCount, cases[i].vertices);
        EXPECT_EQ(p.indexCount, cases[i].indices);
        total += p.vertexCount;
        std::set<int> used;
        for (int k = 0; k < p.indexCount; ++k) {
            ASSERT_LT(p.indices[k], p.vertexCount);
            used.insert(p.indices[k]);
        }
        EXPECT_EQ(int(used.size()), p.vertexCount);
        for (int t = 0; t < p.indexCount / 3; ++t)
            EXPECT_GT(triangleArea(p, t), 0.5f) << "triangle " << t;
    }
    EXPECT_EQ(total, 1632);
}

TEST(ResistorMesh, PiecesSpanTheirBoundingBoxes)
{
    struct Case {
        float minX, maxX, minY, maxY, minZ, maxZ;
    };
    const Case cases[] = {
        {-45.3905f, 45.3905f, -138.75f, 138.75f, -45.3905f, 45.3905f},     // body
        {-45.3905f, 45.3905f, 75.5476f, 95.7401f, -45.3905f, 45.3905f},    // band 1
        {-44.3711f, 44.3711f, 33.9434f, 54.3367f, -44.3711f, 44.3711f},    // band 2
        {-36.8169f, 36.8169f, -13.0382f, 9.0382f, -36.8169f, 36.8169f},    // band 3
        {-44.3711f, 44.3711f, -59.3367f, -38.9434f, -44.3711f, 44.3711f},  // band 4
        {-45.3905f, 45.3905f, -95.7401f, -75.5476f, -45.3905f, 45.3905f},  // band 5
        {-10, 10, -210, 210, -59.5669f, 10.2519f},                         // leads
    };
    const auto all = pieces();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PieceView& p = all[i];
        SCOPED_TRACE(p.name);
        Vec lo = p.vertex(0), hi = p.vertex(0);
        for (int v = 0; v < p.vertexCount; ++v)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p.vertices[v][a]);
                hi[a] = std::max(hi[a], p.vertices[v][a]);
            }
        const Case& c = cases[i];
        const float tolerance = 1e-4f;
        EXPECT_NEAR(lo[0], c.minX, tolerance);
        EXPECT_NEAR(hi[0], c.maxX, tolerance);
        EXPECT_NEAR(lo[1], c.minY, tolerance);
        EXPECT_NEAR(hi[1], c.maxY, tolerance);
        EXPECT_NEAR(lo[2], c.minZ, tolerance);
        EXPECT_NEAR(hi[2], c.maxZ, tolerance);
    }
}

TEST(ResistorMesh, NormalsAreUnitLength)
{
    for (const auto& p : pieces()) {
        SCOPED_TRACE(p.name);
        for (int v = 0; v < p.vertexCount; ++v)
            EXPECT_NEAR(length(p.normal(v)), 1.0f, 1e-6f) << "vertex " << v;
    }
}

// Body and bands are one smooth surface of revolution: each normal lies in the plane through
// the axis and points outward, one ring shares one axial component, and wherever two pieces
// or two quads meet they carry the same normal.
TEST(ResistorMesh, BodyAndBandsAreOneSmoothSurfaceOfRevolution)
{
    auto revolution = pieces();
    revolution.pop_back();
    std::map<float, float> ringNormalY;
    std::map<Vec, Vec> normalAt;
    for (const auto& p : revolution) {
        SCOPED_TRACE(p.name);
        for (int v = 0; v < p.vertexCount; ++v) {
            const Vec x = p.vertex(v), n = p.normal(v);
            EXPECT_NEAR(n[0] * x[2] - n[2] * x[0], 0.0f, 1e-5f) << "vertex " << v;
            EXPECT_GT(n[0] * x[0] + n[2] * x[2], 0.0f) << "vertex " << v;
            const auto ring = ringNormalY.emplace(x[1], n[1]).first;
            EXPECT_EQ(n[1], ring->second) << "vertex " << v << " on the ring at y " << x[1];
            const auto shared = normalAt.emplace(x, n).first;
            EXPECT_EQ(n, shared->second) << "vertex " << v;
        }
    }
    EXPECT_EQ(ringNormalY.size(), 14u);
}

// Every edge is shared by exactly two triangles, so no gap opens between body and bands; the
// surface is open only along the two end rings where the leads enter, 24 edges each.
TEST(ResistorMesh, BodyAndBandsLeaveNoGaps)
{
    auto revolution = pieces();
    revolution.pop_back();
    int openEdges = 0;
    for (const auto& [edge, uses] : edgeUse(revolution)) {
        const bool endRing = std::fabs(edge.first[1]) == 138.75f && edge.first[1] == edge.second[1];
        EXPECT_EQ(uses, endRing ? 1 : 2) << "edge at y " << edge.first[1] << " to " << edge.second[1];
        openEdges += endRing;
    }
    EXPECT_EQ(openEdges, 48);
}

TEST(ResistorMeshLeads, AreClosedMirroredSmoothWiresWithFlatOctagonalCaps)
{
    const PieceView leads = view("leads", ResistorMesh.leads);
    for (const auto& [edge, uses] : edgeUse({leads}))
        EXPECT_EQ(uses, 2) << "edge at y " << edge.first[1] << ", z " << edge.first[2];

    std::multiset<Vec> upper, mirroredLower;
    for (int v = 0; v < leads.vertexCount; ++v) {
        const Vec x = leads.vertex(v);
        (x[1] > 0 ? upper : mirroredLower).insert({x[0], x[1] > 0 ? x[1] : -x[1], x[2]});
    }
    EXPECT_EQ(upper, mirroredLower);

    // Each plane's caps cover the octagon of radius 10, 2·√2·r², once for each lead.
    const float octagon = 2 * std::sqrt(2.0f) * 100;
    std::map<std::pair<Vec, long>, float> capArea; // by normal and the plane's offset in 1/100
    std::map<Vec, Vec> sideNormalAt;
    for (int t = 0; t < leads.indexCount / 3; ++t) {
        const int i0 = leads.indices[3 * t], i1 = leads.indices[3 * t + 1], i2 = leads.indices[3 * t + 2];
        const Vec n = leads.normal(i0);
        if (isFlat(leads, t)) {
            for (int i : {i0, i1, i2})
                EXPECT_NEAR(dot(n, leads.vertex(i)), dot(n, leads.vertex(i0)), 1e-4f) << "cap triangle " << t;
            capArea[{n, std::lround(100 * dot(n, leads.vertex(i0)))}] += triangleArea(leads, t);
        } else {
            for (int i : {i0, i1, i2}) {
                const auto shared = sideNormalAt.emplace(leads.vertex(i), leads.normal(i)).first;
                EXPECT_EQ(shared->second, leads.normal(i)) << "side triangle " << t;
            }
        }
    }
    const std::map<std::pair<Vec, long>, float> expected = {
        {{{0, 0, -1}, 5957}, 2 * octagon}, // the outer ends, both in z = -59.5669
        {{{0, -1, 0}, -13425}, octagon},   // the inner end of the +Y lead, facing the body
        {{{0, 1, 0}, -13425}, octagon},    // and that of the -Y lead
    };
    ASSERT_EQ(capArea.size(), expected.size());
    for (const auto& [plane, area] : expected) {
        SCOPED_TRACE(plane.second);
        ASSERT_EQ(capArea.count(plane), 1u);
        EXPECT_NEAR(capArea.at(plane), area, 1e-2f);
    }
}

// The side normals are smooth around the section and point away from the centre line.
TEST(ResistorMeshLeads, SideNormalsPointAwayFromTheCentreLine)
{
    const Vec path[6] = {{0, 134.252f, 0.2519f}, {0, 150, 0.2519f},      {0, 171.936f, -3.796f},
                         {0, 189.754f, -17.272f}, {0, 199.796f, -37.228f}, {0, 200, -59.5669f}};
    const PieceView leads = view("leads", ResistorMesh.leads);
    std::set<int> sides;
    for (int t = 0; t < leads.indexCount / 3; ++t)
        if (!isFlat(leads, t))
            sides.insert(leads.indices + 3 * t, leads.indices + 3 * t + 3);
    EXPECT_EQ(sides.size(), 2u * 5 * 8 * 4); // five straight pieces of eight quads a lead
    for (int v : sides) {
        Vec x = leads.vertex(v), n = leads.normal(v);
        if (x[1] < 0) { // the -Y lead is the mirror image
            x[1] = -x[1];
            n[1] = -n[1];
        }
        Vec nearest = path[0];
        for (int s = 0; s + 1 < 6; ++s) {
            const Vec d = sub(path[s + 1], path[s]);
            const float t = std::clamp(dot(sub(x, path[s]), d) / dot(d, d), 0.0f, 1.0f);
            const Vec c = {path[s][0] + t * d[0], path[s][1] + t * d[1], path[s][2] + t * d[2]};
            if (length(sub(x, c)) < length(sub(x, nearest)))
                nearest = c;
        }
        const Vec out = sub(x, nearest);
        EXPECT_NEAR(length(out), 10.0f, 0.3f) << "vertex " << v; // section corners, a bend stretches them
        // At a bend the normal may lean by half the bend, 13 degrees at most.
        EXPECT_GT(dot(n, out) / length(out), 0.97f) << "vertex " << v;
    }
}
