/*
 * Builds model scenes in memory and turns them into ASE text. A caller fills Material and Object
 * values, or takes a ready mesh from Grid, and passes both lists to Write, which appends
 * everything to one string and returns it without touching a file. Materials and meshes are tied
 * together by position alone: an object's materialRef is an index into the material list, and
 * faces hold indices into the vertex lists. Write checks none of these indices, so the caller
 * keeps them in range.
 */
#pragma once
// Writes ASE text in the layout of 3D Studio MAX's ASCII exporter (tab indentation, the
// exporter's number widths, normals nested four levels deep), for the tests and the
// benchmarks of the model compiler.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace Testing::ExporterAse {

struct Material {
    std::string bitmap;  // quoted path as the exporter writes it; empty: no diffuse map
};

// One triangle as three zero-based indices, into vertices when it stands in faces and into
// tvertices when it stands in tfaces.
struct Face {
    int a = 0, b = 0, c = 0;
};

struct Object {
    std::string name = "Box01";
    std::vector<std::array<float, 3>> vertices;
    std::vector<Face> faces;
    std::vector<std::array<float, 3>> tvertices;  // u, v, w
    // Matches faces entry by entry and corner by corner; written only when tvertices is not empty.
    std::vector<Face> tfaces;
    int materialRef = -1;  // -1: no MATERIAL_REF line
    // When set, each normal is written as (0, 0, 1) whatever the geometry, which is right for a
    // flat mesh such as Grid's.
    bool normals = true;
};

// A flat grid of columns x rows cells, two triangles each, with a texture vertex per vertex
// spanning 0..1, cell size spacing, its corner at (left, 0, 0), textured by material.
inline Object Grid(int columns, int rows, float spacing = 1, float left = 0, int material = 0) {
    Object o;
    // Both loops run one past the cell count because n cells have n + 1 edges: 2 columns by 1 row
    // give 6 vertices and 4 faces.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            o.vertices.push_back({left + x * spacing, y * spacing, 0});
            // The counts are divisors here, so both must be at least 1.
            o.tvertices.push_back({x / float(columns), y / float(rows), 0});
        }
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // Vertices were pushed row by row, so a row is columns + 1 long. With 2 columns, the
            // cell at x 1, y 0 has a = 1 and the faces 1 2 4 and 2 5 4, both counter-clockwise
            // seen from +z, in keeping with the normals Write gives.
            const int a = y * (columns + 1) + x;
            o.faces.push_back({a, a + 1, a + columns + 1});
            o.faces.push_back({a + 1, a + columns + 2, a + columns + 1});
        }
    // There is one texture vertex per vertex in the same order, so the same indices serve both.
    o.tfaces = o.faces;
    o.materialRef = material;
    return o;
}

// Four decimals: 1/3 becomes 0.3333. The largest finite float needs 45 characters with its sign,
// so the buffer holds it.
inline std::string Number(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    return buffer;
}

// The format must take exactly one int. With "%4d", 7 is padded to four characters, while 12345
// keeps all five digits.
inline std::string Field(const char* format, int value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The order of the blocks is fixed: header, scene, material list, then one GEOMOBJECT per object.
// Names and bitmap paths go between quotes as they are, without escaping, so they should hold no
// quote or line break.
inline std::string Write(const std::vector<Material>& materials,
                         const std::vector<Object>& objects) {
    std::string t;
    t += "*3DSMAX_ASCIIEXPORT\t200\n";
    t += "*COMMENT \"AsciiExport Version  2,00 - Sat Dec 19 10:00:00 2026\"\n";
    t += "*SCENE {\n\t*SCENE_FILENAME \"fixture.max\"\n\t*SCENE_FIRSTFRAME 0\n";
    t += "\t*SCENE_LASTFRAME 100\n\t*SCENE_FRAMESPEED 30\n\t*SCENE_TICKSPERFRAME 160\n";
    t += "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000\n";
    t += "\t*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000\n}\n";
    t += "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " + std::to_string(materials.size()) + "\n";
    for (std::size_t m = 0; m < materials.size(); ++m) {
        // The number is the position in materials, the same one materialRef uses.
        t += "\t*MATERIAL " + std::to_string(m) + " {\n";
        t += "\t\t*MATERIAL_NAME \"Material #" + std::to_string(m) + "\"\n";
        t += "\t\t*MATERIAL_CLASS \"Standard\"\n";
        t += "\t\t*MATERIAL_AMBIENT 0.5882\t0.5882\t0.5882\n";
        t += "\t\t*MATERIAL_DIFFUSE 0.5882\t0.5882\t0.5882\n";
        t += "\t\t*MATERIAL_SPECULAR 0.9000\t0.9000\t0.9000\n";
        t += "\t\t*MATERIAL_SHINE 0.1000\n\t\t*MATERIAL_SHINESTRENGTH 0.0000\n";
        t += "\t\t*MATERIAL_TRANSPARENCY 0.0000\n\t\t*MATERIAL_WIRESIZE 1.0000\n";
        t += "\t\t*MATERIAL_SHADING Blinn\n\t\t*MATERIAL_XP_FALLOFF 0.0000\n";
        t += "\t\t*MATERIAL_SELFILLUM 0.0000\n\t\t*MATERIAL_FALLOFF In\n";
        t += "\t\t*MATERIAL_XP_TYPE Filter\n";
        if (!materials[m].bitmap.empty()) {
            // Maps count from 1 where materials count from 0, so material 0 gets "Map #1".
            t += "\t\t*MAP_DIFFUSE {\n\t\t\t*MAP_NAME \"Map #" + std::to_string(m + 1) + "\"\n";
            t += "\t\t\t*MAP_CLASS \"Bitmap\"\n\t\t\t*MAP_SUBNO 1\n\t\t\t*MAP_AMOUNT 1.0000\n";
            t += "\t\t\t*BITMAP \"" + materials[m].bitmap + "\"\n";
            t += "\t\t\t*MAP_TYPE Screen\n\t\t\t*UVW_U_OFFSET 0.0000\n\t\t\t*UVW_V_OFFSET 0.0000\n";
            t +=
                "\t\t\t*UVW_U_TILING 1.0000\n\t\t\t*UVW_V_TILING 1.0000\n\t\t\t*UVW_ANGLE 0.0000\n";
            t += "\t\t\t*UVW_BLUR 1.0000\n\t\t\t*UVW_BLUR_OFFSET 0.0000\n";
            t += "\t\t\t*UVW_NOUSE_AMT 1.0000\n\t\t\t*UVW_NOISE_SIZE 1.0000\n";
            t += "\t\t\t*UVW_NOISE_LEVEL 1\n\t\t\t*UVW_NOISE_PHASE 0.0000\n";
            t += "\t\t\t*BITMAP_FILTER Pyramidal\n\t\t}\n";
        }
        t += "\t}\n";
    }
    t += "}\n";
    for (const Object& o : objects) {
        t += "*GEOMOBJECT {\n\t*NODE_NAME \"" + o.name + "\"\n\t*NODE_TM {\n";
        t += "\t\t*NODE_NAME \"" + o.name + "\"\n";
        t += "\t\t*INHERIT_POS 0 0 0\n\t\t*INHERIT_ROT 0 0 0\n\t\t*INHERIT_SCL 0 0 0\n";
        // An identity transform with no offset: the vertices below are written just as the object
        // holds them.
        t += "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n\t\t*TM_ROW1 0.0000\t1.0000\t0.0000\n";
        t += "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000\n\t\t*TM_ROW3 0.0000\t0.0000\t0.0000\n";
        t += "\t\t*TM_POS 0.0000\t0.0000\t0.0000\n\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000\n";
        t += "\t\t*TM_ROTANGLE 0.0000\n\t\t*TM_SCALE 1.0000\t1.0000\t1.0000\n";
        t += "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_SCALEAXISANG 0.0000\n\t}\n";
        t += "\t*MESH {\n\t\t*TIMEVALUE 0\n";
        t += "\t\t*MESH_NUMVERTEX " + std::to_string(o.vertices.size()) + "\n";
        t += "\t\t*MESH_NUMFACES " + std::to_string(o.faces.size()) + "\n";
        t += "\t\t*MESH_VERTEX_LIST {\n";
        for (std::size_t i = 0; i < o.vertices.size(); ++i) {
            const auto& v = o.vertices[i];
            t += "\t\t\t*MESH_VERTEX " + Field("%4d", static_cast<int>(i)) + "\t" + Number(v[0]) +
                 "\t" + Number(v[1]) + "\t" + Number(v[2]) + "\n";
        }
        t += "\t\t}\n\t\t*MESH_FACE_LIST {\n";
        for (std::size_t i = 0; i < o.faces.size(); ++i) {
            const Face& f = o.faces[i];
            // The edge flags, smoothing group and sub-material number are the same for each face;
            // only the index and the corners vary.
            t += "\t\t\t*MESH_FACE " + Field("%4d", static_cast<int>(i)) +
                 ":    A:" + Field("%5d", f.a) + " B:" + Field("%5d", f.b) +
                 " C:" + Field("%5d", f.c) +
                 " AB:    1 BC:    1 CA:    0\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n";
        }
        t += "\t\t}\n";
        // Without texture vertices both texture lists and their counts are left out, even if
        // tfaces has entries.
        if (!o.tvertices.empty()) {
            t += "\t\t*MESH_NUMTVERTEX " + std::to_string(o.tvertices.size()) + "\n";
            t += "\t\t*MESH_TVERTLIST {\n";
            for (std::size_t i = 0; i < o.tvertices.size(); ++i) {
                const auto& v = o.tvertices[i];
                t += "\t\t\t*MESH_TVERT " + std::to_string(i) + "\t" + Number(v[0]) + "\t" +
                     Number(v[1]) + "\t" + Number(v[2]) + "\n";
            }
            t += "\t\t}\n";
            t += "\t\t*MESH_NUMTVFACES " + std::to_string(o.tfaces.size()) + "\n";
            t += "\t\t*MESH_TFACELIST {\n";
            for (std::size_t i = 0; i < o.tfaces.size(); ++i) {
                const Face& f = o.tfaces[i];
                t += "\t\t\t*MESH_TFACE " + std::to_string(i) + "\t" + std::to_string(f.a) + "\t" +
                     std::to_string(f.b) + "\t" + std::to_string(f.c) + "\n";
            }
            t += "\t\t}\n";
        }
        t += "\t\t*MESH_NUMCVERTEX 0\n";
        if (o.normals) {
            t += "\t\t*MESH_NORMALS {\n";
            for (std::size_t i = 0; i < o.faces.size(); ++i) {
                t += "\t\t\t*MESH_FACENORMAL " + std::to_string(i) + "\t0.0000\t0.0000\t1.0000\n";
                // Normals are listed per face corner, in the face's own corner order, so a vertex
                // shared by several faces appears once for each. A 1 by 1 grid has 4 vertices but
                // 6 vertex normals.
                for (int corner : {o.faces[i].a, o.faces[i].b, o.faces[i].c}) {
                    t += "\t\t\t\t*MESH_VERTEXNORMAL " + std::to_string(corner) +
                         "\t0.0000\t0.0000\t1.0000\n";
                }
            }
            t += "\t\t}\n";
        }
        t += "\t}\n\t*PROP_MOTIONBLUR 0\n\t*PROP_CASTSHADOW 1\n\t*PROP_RECVSHADOW 1\n";
        // Index 0 is a real material, so only negative values leave the line out.
        if (o.materialRef >= 0) t += "\t*MATERIAL_REF " + std::to_string(o.materialRef) + "\n";
        t += "}\n";
    }
    return t;
}

}  // namespace Testing::ExporterAse
