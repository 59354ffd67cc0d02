/*
 * Turns a parsed command line into one light map compile and, on request, a preview picture. Usage
 * is checked first, then that the named files are distinct, and only then are the heights and
 * lights read into the engine's inputs. The version flag picks the engine call, which fills the
 * cells and writes the light map; the preview is drawn from those same cells afterwards. Each
 * failure returns at once with its exit code, so later steps can rely on the earlier ones.
 */
#include "LightMap/Command/GlowsmithCommand.h"

#include "LightMap/Command/PreviewPicture.h"
#include "LightMap/Engine/LightSetFile.h"
#include "LightMap/Engine/LightingEngine.h"

#include "Base/DistinctFiles.h"
#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/PackedRgb.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QString>

#include <filesystem>
#include <string>

namespace LightMap {

namespace {

const QString kTool = QStringLiteral("glowsmith");

// For failures of files and their contents; mistakes in the options go through ReportUsageError
// instead, which keeps the two exit codes apart.
int Fail(const std::string& error) {
    return Platform::ToolUi::ReportFailure(kTool, QString::fromStdString(error));
}

}  // namespace

// Must run before the parser processes the arguments, and the names must match those
// RunGlowsmithCommand looks up. An option with a value name takes a value; v1 and v2 have none and
// are plain switches.
void AddGlowsmithOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("heightmap"),
                      QStringLiteral("Height map (.hmp) to light; one shorter than the whole "
                                     "map is refused."),
                      QStringLiteral("IN.hmp")});
    parser.addOption({QStringLiteral("lights"),
                      QStringLiteral("Light set (LIGHTS.json): ambient colour and lights."),
                      QStringLiteral("LIGHTS.json")});
    parser.addOption(
        {QStringLiteral("v1"), QStringLiteral("Compile version 1: four corners per cell, smoothed "
                                              "normals, the preview layout.")});
    parser.addOption(
        {QStringLiteral("v2"), QStringLiteral("Compile version 2: six vertices per cell, flat "
                                              "triangles, the layout the game reads.")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Light map (.lmp) to write."),
                      QStringLiteral("OUT.lmp")});
    parser.addOption({QStringLiteral("preview"),
                      QStringLiteral("Also write the 400 x 400 preview picture of the corner "
                                     "colours as PNG."),
                      QStringLiteral("OUT.png")});
}

int RunGlowsmithCommand(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty()) {
        return Platform::ToolUi::ReportUsageError(
            kTool, QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0]));
    }
    for (const char* required : {"heightmap", "lights", "out"}) {
        if (!parser.isSet(QString::fromLatin1(required))) {
            return Platform::ToolUi::ReportUsageError(
                kTool, QStringLiteral("--%1 is required").arg(required));
        }
    }
    const bool v1 = parser.isSet(QStringLiteral("v1"));
    const bool v2 = parser.isSet(QStringLiteral("v2"));
    // Equal flags mean that both or neither were given, so one test refuses both cases. Past this
    // point v1 alone decides the version.
    if (v1 == v2) {
        return Platform::ToolUi::ReportUsageError(
            kTool, QStringLiteral("give exactly one of --v1 and --v2"));
    }

    // Gives an empty path for an option that is not set, which here can only be --preview, since
    // the other three were required above.
    const auto pathOf = [&parser](const char* option) {
        return parser.isSet(QString::fromLatin1(option))
                   ? Platform::ToolUi::ToPath(parser.value(QString::fromLatin1(option)))
                   : std::filesystem::path();
    };
    // Comes before any reading or writing, since an output that named an input would replace the
    // user's source file.
    if (const Base::Status apart = Base::CheckDistinctFiles(
            {{"the height map", pathOf("heightmap")}, {"the light set", pathOf("lights")}},
            {{"--out", pathOf("out")}, {"--preview", pathOf("preview")}});
        !apart) {
        return Fail(apart.text);
    }

    // Every input is read before anything is written, so a bad one leaves no output.
    LightingEngine engine;
    Formats::HeightLevels levels{};
    // The same height map tilewright takes: whole, and no code below "A".
    const Base::Status heights = Formats::ReadWholeHeightMap(
        Platform::ToolUi::ToPath(parser.value(QStringLiteral("heightmap"))), levels);
    if (!heights) return Fail(heights.text);
    // Copies the flat level array into the engine's grid through CellIndex, so the file's cell
    // order stays in one place. Levels become floats because the engine works on single-precision
    // heights.
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            engine.HMap.Set(x, y, static_cast<float>(levels[Formats::CellIndex(x, y)]));
        }
    }
    const Base::Result<LightSet> lights =
        ReadLightSet(Platform::ToolUi::ToPath(parser.value(QStringLiteral("lights"))));
    if (!lights) return Fail(lights.status().text);

    // GetRGB numbers its channels from 1, not 0.
    const AmbientColour ambient{static_cast<std::uint8_t>(Formats::GetRGB(lights->ambient, 1)),
                                static_cast<std::uint8_t>(Formats::GetRGB(lights->ambient, 2)),
                                static_cast<std::uint8_t>(Formats::GetRGB(lights->ambient, 3))};
    const std::filesystem::path out = Platform::ToolUi::ToPath(parser.value(QStringLiteral("out")));
    CompileObserver quiet;
    std::string error;
    const bool written = v1 ? engine.GenerateLight(ambient, out, lights->lights, quiet, error)
                            : engine.GenerateLight2(ambient, out, lights->lights, quiet, error);
    if (!written) return Fail(error);

    if (parser.isSet(QStringLiteral("preview"))) {
        // Has to follow the same version as the compile above: GenerateLight goes with QuadCells
        // and GenerateLight2 with TriCells. By now the light map is written, so a preview that
        // fails gives a failure exit with the light map already in place.
        const QImage picture =
            v1 ? PreviewPicture(engine.QuadCells()) : PreviewPicture(engine.TriCells());
        const Base::Status previewed = WritePreviewPicture(
            picture, Platform::ToolUi::ToPath(parser.value(QStringLiteral("preview"))));
        if (!previewed) return Fail(previewed.text);
    }
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace LightMap
