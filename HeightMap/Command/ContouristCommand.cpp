/*
 * Declares the command-line options and turns one parsed command line into a height map file and,
 * on request, a PNG preview. A run checks its options first, then loads either a picture or a
 * ready map into a HeightMapGenerator, which fills its own grid and a 200 x 200 surface for the
 * preview. Encoding the preview, checking the folders and writing the preview's bytes come before
 * the export, so those failures are met while the height map file is still untouched. Each failure
 * ends the run at once, and the value returned by the reporting call becomes the exit code.
 */
#include "HeightMap/Command/ContouristCommand.h"

#include "HeightMap/Engine/HeightMapGenerator.h"
#include "HeightMap/Engine/PictureSurface.h"

#include "Base/DistinctFiles.h"
#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PicturePart.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QBuffer>
#include <QByteArray>

#include <filesystem>
#include <string>
#include <string_view>

namespace HeightMap {

namespace {

const QString kTool = QStringLiteral("contourist");

// Refuses an output whose folder is missing before anything is written, so that a command
// that fails leaves no output file behind.
bool CheckOutputFolder(const std::filesystem::path& path, QString& error) {
    // A bare name such as out.hmp has no parent path, and an empty path would not count as a
    // folder, so the current folder is checked instead.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code code;
    // The error_code overload returns false instead of throwing, so a folder that cannot be
    // queried is refused here too.
    if (std::filesystem::is_directory(folder, code)) return true;
    error = Platform::ToolUi::NativeText(Base::FileError(
        path, "cannot be written: the folder " + folder.string() + " does not exist"));
    return false;
}

// The picture's top-left 200 x 200, or with fit a larger picture scaled whole; a larger picture
// cut to its corner is said on stderr, since the rest of it is silently not in the map.
Base::Result<QImage> LoadMapPicture(const QString& name, bool fit) {
    const QSize map(Formats::kMapSize, Formats::kMapSize);
    // One side over the limit is enough: 300 x 50 counts as larger, while exactly 200 x 200 does
    // not.
    const auto larger = [&map](QSize size) {
        return size.width() > map.width() || size.height() > map.height();
    };
    if (fit) {
        // The size alone decides whether to scale. A picture that already fits drops through to
        // the corner load below, so fit never enlarges anything.
        const Base::Result<QSize> size = Platform::ToolUi::ReadPictureSize(name);
        if (!size) return size.status();
        if (larger(*size)) {
            Base::Result<Platform::ToolUi::PicturePart> fitted =
                Platform::ToolUi::LoadPictureFitted(name, map);
            if (!fitted) return fitted.status();
            return fitted->picture;
        }
    }
    Base::Result<Platform::ToolUi::PicturePart> part =
        Platform::ToolUi::LoadPictureCorner(name, map);
    if (!part) return part.status();
    // The test uses whole, the size of the full picture, because the loaded part is already cut to
    // the map.
    if (larger(part->whole)) {
        Platform::ToolUi::ReportWarning(
            kTool, QStringLiteral("%1 is %2 x %3 pixels: only its top-left 200 x 200 became the "
                                  "map (--fit scales the whole picture to 200 x 200)")
                       .arg(name)
                       .arg(part->whole.width())
                       .arg(part->whole.height()));
    }
    return part->picture;
}

}  // namespace

// Registers the options under the names that RunContouristCommand looks up again, so a name
// changed here must be changed there too. An option declared with a value name takes an argument;
// fit has none and is a plain switch.
void AddContouristOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("import"),
                      QStringLiteral("Greyscale picture (BMP, JPEG, GIF or PNG, up to 16384 x "
                                     "16384) to convert; its top-left 200 x 200 pixels become "
                                     "the map."),
                      QStringLiteral("PICTURE")});
    parser.addOption({QStringLiteral("fit"),
                      QStringLiteral("With --import: a picture larger than 200 x 200 is scaled "
                                     "whole to 200 x 200 (area-averaged) instead.")});
    parser.addOption({QStringLiteral("import-hmp"),
                      QStringLiteral("Pre-made height map to read instead of a picture."),
                      QStringLiteral("IN.hmp")});
    parser.addOption({QStringLiteral("export"),
                      QStringLiteral("Height map file to write (40000 bytes)."),
                      QStringLiteral("OUT.hmp")});
    parser.addOption({QStringLiteral("preview"),
                      QStringLiteral("Also write the 200 x 200 picture area, as the window "
                                     "shows it, as a PNG picture."),
                      QStringLiteral("OUT.png")});
}

int RunContouristCommand(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty()) {
        return Platform::ToolUi::ReportUsageError(
            kTool, QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    }
    const bool fromPicture = parser.isSet(QStringLiteral("import"));
    const bool fromHeightMap = parser.isSet(QStringLiteral("import-hmp"));
    // Equal flags mean that both inputs were given or neither was, so one comparison refuses both
    // cases.
    if (fromPicture == fromHeightMap) {
        return Platform::ToolUi::ReportUsageError(
            kTool, QStringLiteral("give exactly one of --import and --import-hmp"));
    }
    if (!parser.isSet(QStringLiteral("export"))) {
        return Platform::ToolUi::ReportUsageError(kTool,
                                                  QStringLiteral("--export OUT.hmp is required"));
    }
    const QString exportName = parser.value(QStringLiteral("export"));
    const QString previewName = parser.value(QStringLiteral("preview"));
    const std::filesystem::path exportPath = Platform::ToolUi::ToPath(exportName);
    const std::filesystem::path previewPath = Platform::ToolUi::ToPath(previewName);
    const bool wantPreview = parser.isSet(QStringLiteral("preview"));
    // An option can be set and still be empty, as in --export=, which isSet accepts. An absent
    // --preview also reads as an empty name, hence the wantPreview test in front of it.
    if (exportName.isEmpty() || (wantPreview && previewName.isEmpty())) {
        return Platform::ToolUi::ReportUsageError(kTool,
                                                  QStringLiteral("an output file name is empty"));
    }
    // Writing over the picture or height map being read, or both outputs to one file, would
    // lose the user's file.
    const std::filesystem::path inputPath = Platform::ToolUi::ToPath(
        parser.value(fromPicture ? QStringLiteral("import") : QStringLiteral("import-hmp")));
    // A clash between files counts as a failure with exit code 1, not as a usage error, since the
    // options themselves are a valid combination.
    if (const Base::Status apart = Base::CheckDistinctFiles(
            {{fromPicture ? "the picture" : "the height map", inputPath}},
            {{"--export", exportPath},
             {"--preview", wantPreview ? previewPath : std::filesystem::path()}});
        !apart) {
        return Platform::ToolUi::ReportFailure(kTool, QString::fromStdString(apart.text));
    }

    if (parser.isSet(QStringLiteral("fit")) && !fromPicture) {
        return Platform::ToolUi::ReportUsageError(kTool,
                                                  QStringLiteral("--fit goes with --import"));
    }

    HeightMapGenerator generator;
    QImage surface;
    if (fromPicture) {
        const QString pictureName = parser.value(QStringLiteral("import"));
        const Base::Result<QImage> picture =
            LoadMapPicture(pictureName, parser.isSet(QStringLiteral("fit")));
        if (!picture) {
            return Platform::ToolUi::ReportFailure(
                kTool, Platform::ToolUi::NativeText(picture.status().text));
        }
        // A smaller picture is padded with the background, and the padding is converted like the
        // rest: grey 192 becomes level 19. ConvertPicture replaces the surface's colours with
        // their greys in place, which is what makes it the preview image.
        surface = PictureSurface(*picture);
        generator.ConvertPicture(surface);
    } else {
        std::string error;
        if (!generator.ImportExisting(
                Platform::ToolUi::ToPath(parser.value(QStringLiteral("import-hmp"))), error)) {
            return Platform::ToolUi::ReportFailure(kTool, Platform::ToolUi::NativeText(error));
        }
        // No picture exists on this path, so the surface starts as bare background and DrawLevels
        // paints each cell over it.
        surface = PictureSurface(QImage());
        generator.DrawLevels(surface);
    }

    // The PNG is built in memory, so an encoding failure shows up before any output file is
    // opened.
    QByteArray previewBytes;
    if (wantPreview) {
        QBuffer buffer(&previewBytes);
        buffer.open(QIODevice::WriteOnly);
        if (!surface.save(&buffer, "PNG")) {
            return Platform::ToolUi::ReportFailure(kTool,
                                                   previewName + ": the preview cannot be encoded");
        }
    }
    QString folderError;
    if (!CheckOutputFolder(exportPath, folderError) ||
        (wantPreview && !CheckOutputFolder(previewPath, folderError))) {
        return Platform::ToolUi::ReportFailure(kTool, folderError);
    }

    // The preview is written before the height map and put in place after it, so that a
    // preview that cannot be written stops the command before the height map is touched.
    Base::SafeFileWriter preview;
    if (wantPreview) {
        // When Open fails, its status stays in ready and the write is skipped, so the message
        // reports the first thing that went wrong.
        Base::Status ready = preview.Open(previewPath);
        if (ready) {
            ready = preview.Write(std::string_view(previewBytes.constData(),
                                                   static_cast<std::size_t>(previewBytes.size())));
        }
        if (!ready)
            return Platform::ToolUi::ReportFailure(kTool, Platform::ToolUi::NativeText(ready.text));
    }
    std::error_code code;
    // This has to be asked before Export, because afterwards the file exists either way and a new
    // map could not be told from a replaced one.
    const bool exportExisted = std::filesystem::exists(exportPath, code);
    if (const Base::Status exported = generator.Export(exportPath); !exported) {
        return Platform::ToolUi::ReportFailure(kTool, Platform::ToolUi::NativeText(exported.text));
    }
    if (wantPreview) {
        if (const Base::Status committed = preview.Commit(); !committed) {
            // Half a result is no result: take back a height map this command created.
            if (!exportExisted) std::filesystem::remove(exportPath, code);
            return Platform::ToolUi::ReportFailure(kTool,
                                                   Platform::ToolUi::NativeText(committed.text));
        }
    }
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace HeightMap
