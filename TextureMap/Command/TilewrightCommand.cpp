/*
 * Turns a parsed command line into a texture map file and, on request, a PNG preview.
 * RunTilewrightCommand checks the arguments, reads the rules, looks up the texture sets they name,
 * then imports the heights into a fresh EditorState and generates the cells from them. The preview
 * is drawn from that same state through LoadStrips, which repeats the folder search already used
 * for the warnings. The first failure ends the run with a message, and the output steps come last,
 * after the checks and the generation have passed.
 */
#include "TextureMap/Command/TilewrightCommand.h"

#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Engine/TextureRules.h"
#include "TextureMap/Engine/TextureSetFolder.h"
#include "TextureMap/Preview/MapPreview.h"

#include "Base/DistinctFiles.h"
#include "Base/ProgramDirectory.h"
#include "Base/SafeFileWriter.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureLoader.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QBuffer>
#include <QByteArray>

#include <memory>
#include <string_view>
#include <vector>

namespace TextureMap {

namespace {

const QString kTool = QStringLiteral("tilewright");

// Built on the first call and kept until the program ends. Registration and lookup share this one
// object, and RunTilewrightCommand can hold its address in the list of required options.
const QCommandLineOption& HeightMapOption() {
    static const QCommandLineOption option(QStringLiteral("heightmap"),
                                           QStringLiteral("Height map to generate from."),
                                           QStringLiteral("IN.hmp"));
    return option;
}
const QCommandLineOption& RulesOption() {
    static const QCommandLineOption option(
        QStringLiteral("rules"),
        QStringLiteral("Rules file: texture-set names and gradient lookup entries, "
                       "{\"sets\": [\"grass.bmp\", ...], \"entries\": [{\"gradient\": 0..27, "
                       "\"slot\": 0..6, \"row\": 0..7, \"enabled\": true, \"minHeight\": 0..26, "
                       "\"maxHeight\": 0..26}, ...]}. An entry applies to a cell whose gradient "
                       "is at least its \"gradient\" and, where it has \"minHeight\" or "
                       "\"maxHeight\" (each optional), whose own height lies in that band; the "
                       "last entry that applies wins."),
        QStringLiteral("RULES.json"));
    return option;
}
const QCommandLineOption& ExportOption() {
    static const QCommandLineOption option(QStringLiteral("export"),
                                           QStringLiteral("Texture map to write."),
                                           QStringLiteral("OUT.tmp"));
    return option;
}
// The one optional option of the four: the picture size follows from 200 cells a side at 4 pixels
// each.
const QCommandLineOption& PreviewOption() {
    static const QCommandLineOption option(
        QStringLiteral("preview"),
        QStringLiteral("Also write the whole map as an 800 x 800 picture, 4 x 4 pixels a cell. "
                       "Texture sets are looked up in the textures folder beside the "
                       "program, then in a textures folder beside the rules file, then "
                       "beside the rules file itself."),
        QStringLiteral("OUT.png"));
    return option;
}

// Status texts and set names arrive as std::string bytes; they are decoded in the locale's
// encoding before being joined to QString messages.
QString ToText(const std::string& text) { return QString::fromLocal8Bit(text); }

// Where a set is looked for: the program directory's textures folder, where the game looks,
// then a textures folder beside the rules, then the rules' own folder.
std::vector<std::filesystem::path> SetFolders(const std::filesystem::path& rulesPath) {
    // A bare "rules.json" has an empty parent path. Making it absolute first turns that into the
    // working directory, a folder that NotFound can also print.
    const std::filesystem::path rulesDir = std::filesystem::absolute(rulesPath).parent_path();
    return {Base::ProgramDirectory() / "textures", rulesDir / "textures", rulesDir};
}

// The set's file in the first of folders that holds it; nothing when none does.
std::optional<std::filesystem::path> FindSet(const std::vector<std::filesystem::path>& folders,
                                             const std::string& name) {
    for (const auto& folder : folders) {
        const auto candidate = TextureSetPath(folder, name);
        std::error_code ignored;
        // The candidate is tested before it is dereferenced, since TextureSetPath may return
        // nothing. The error_code overload makes an unreadable folder count as "not here" instead
        // of throwing, so the search goes on to the next folder.
        if (candidate && std::filesystem::is_regular_file(*candidate, ignored)) return candidate;
    }
    return std::nullopt;
}

// "<name>: texture set of slot N is in none of A, B, C".
QString NotFound(const std::vector<std::filesystem::path>& folders, const std::string& name,
                 int slot) {
    QStringList searched;
    for (const auto& folder : folders) searched << Platform::ToolUi::ToQString(folder);
    return ToText(name) + ": texture set of slot " + QString::number(slot) + " is in none of " +
           searched.join(", ");
}

// Loads every named set for the preview; returns false with error naming the missing or
// unreadable one.
bool LoadStrips(const TextureRules& rules, const std::filesystem::path& rulesPath,
                std::array<QImage, kSlotCount>& strips, QString& error) {
    const std::vector<std::filesystem::path> folders = SetFolders(rulesPath);
    // Goes through all slots in order and stops at the first set that is missing or cannot be
    // loaded; strips of earlier slots are then already filled, so the caller must not use the
    // array after false.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string& name = rules.sets[static_cast<std::size_t>(slot)];
        // Stays a null image for a slot without a name. ComposeStrip is still called for it, so
        // after success each slot has had its strip assigned.
        QImage picture;
        if (!name.empty()) {
            const std::optional<std::filesystem::path> found = FindSet(folders, name);
            if (!found) {
                error = NotFound(folders, name, slot);
                return false;
            }
            auto loaded = Platform::ToolUi::LoadPicture(Platform::ToolUi::ToQString(*found));
            if (!loaded) {
                error = QString::fromStdString(loaded.status().text);
                return false;
            }
            picture = std::move(*loaded);
        }
        strips[static_cast<std::size_t>(slot)] = ComposeStrip(picture, slot);
    }
    return true;
}

}  // namespace

// Must run before the command line is parsed: the parser recognises only options added to it, and
// RunTilewrightCommand asks it about all four.
void AddTilewrightOptions(QCommandLineParser& parser) {
    parser.addOption(HeightMapOption());
    parser.addOption(RulesOption());
    parser.addOption(ExportOption());
    parser.addOption(PreviewOption());
}

// Expects a parser that has already parsed with the options above. Usage errors are settled before
// any file is looked at, and each later step relies on the ones before it having succeeded.
int RunTilewrightCommand(const QCommandLineParser& parser) {
    // Input comes through named options only, so a stray word, such as a path whose --heightmap
    // was left out, is refused rather than ignored. Only the first one is named.
    if (!parser.positionalArguments().isEmpty()) {
        return Platform::ToolUi::ReportUsageError(
            kTool, "unexpected argument '" + parser.positionalArguments().constFirst() + "'");
    }
    // An option given with an empty value, as in --rules "", counts as missing, because it would
    // otherwise become an empty path. The list order decides which is reported: with both --rules
    // and --export absent, the message names --rules.
    for (const QCommandLineOption* required :
         {&HeightMapOption(), &RulesOption(), &ExportOption()}) {
        if (!parser.isSet(*required) || parser.value(*required).isEmpty()) {
            return Platform::ToolUi::ReportUsageError(
                kTool, "--" + required->names().constFirst() + " is required");
        }
    }
    const auto heightPath = Platform::ToolUi::ToPath(parser.value(HeightMapOption()));
    const auto rulesPath = Platform::ToolUi::ToPath(parser.value(RulesOption()));
    const auto exportPath = Platform::ToolUi::ToPath(parser.value(ExportOption()));
    const bool preview = parser.isSet(PreviewOption());
    // Inputs go in the first list and outputs in the second. This runs before the first read, so a
    // mix-up such as exporting over the height map ends here with the input untouched.
    if (const Base::Status apart = Base::CheckDistinctFiles(
            {{"the height map", heightPath}, {"the rules", rulesPath}},
            {{"--export", exportPath},
             {"--preview", preview ? Platform::ToolUi::ToPath(parser.value(PreviewOption()))
                                   : std::filesystem::path()}});
        !apart) {
        return Platform::ToolUi::ReportFailure(kTool, ToText(apart.text));
    }

    const Base::Result<TextureRules> rules = ReadTextureRules(rulesPath);
    if (!rules) return Platform::ToolUi::ReportFailure(kTool, ToText(rules.status().text));
    // GenerateTextureMap answers an empty list by returning NoEntries and leaving the map as it
    // was. Its result is not looked at below, so this check is what keeps an ungenerated map from
    // being exported.
    if (rules->entries.EntryCount == 0) {
        return Platform::ToolUi::ReportFailure(
            kTool, Platform::ToolUi::ToQString(rulesPath) +
                       ": There are no gradient-texture lookup entries; cannot continue");
    }
    // Warnings are reported one by one and do not change the exit code.
    for (const std::string& warning : RulesWarnings(*rules)) {
        Platform::ToolUi::ReportWarning(
            kTool, Platform::ToolUi::ToQString(rulesPath) + ": " + ToText(warning));
    }

    // A set found nowhere (a misspelt name) makes a texture map the game refuses, however
    // well it was generated: said now, while the map is still written.
    const std::vector<std::filesystem::path> setFolders = SetFolders(rulesPath);
    // Gathers only the sets that were found, labelled by slot for the message. They need a second
    // distinctness check because their paths are unknown until the rules have been read.
    std::vector<Base::NamedFile> sets;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string& name = rules->sets[static_cast<std::size_t>(slot)];
        if (name.empty()) continue;
        // A missing set is only a warning at this point. If slot 3 names a file that is in none of
        // the folders, a run without --preview still exports, while one with --preview fails in
        // LoadStrips before the export.
        if (const auto found = FindSet(setFolders, name)) {
            sets.push_back({"the texture set of slot " + std::to_string(slot), *found});
            continue;
        }
        Platform::ToolUi::ReportWarning(kTool, Platform::ToolUi::ToQString(rulesPath) + ": " +
                                                   NotFound(setFolders, name, slot));
    }
    // Nor may an output replace a set bitmap the preview is drawn from.
    if (const Base::Status apart = Base::CheckDistinctFiles(
            sets, {{"--export", exportPath},
                   {"--preview", preview ? Platform::ToolUi::ToPath(parser.value(PreviewOption()))
                                         : std::filesystem::path()}});
        !apart) {
        return Platform::ToolUi::ReportFailure(kTool, ToText(apart.text));
    }

    std::string error;
    auto state = std::make_unique<EditorState>();
    if (!ImportHeightMap(*state, heightPath, error))
        return Platform::ToolUi::ReportFailure(kTool, ToText(error));
    // Needs the imported heights in HMap and overwrites each cell of TMap.
    GenerateTextureMap(rules->entries, state->HMap, state->TMap);
    // ExportTextureMap takes the names from the state, so without this copy the file would lack
    // the names given in the rules.
    state->TSetName = rules->sets;

    // The picture is made and written to its temporary file first, so that a set that
    // cannot be found leaves no texture map behind either.
    Base::SafeFileWriter previewFile;
    if (preview) {
        std::array<QImage, kSlotCount> strips;
        QString why;
        if (!LoadStrips(*rules, rulesPath, strips, why))
            return Platform::ToolUi::ReportFailure(kTool, why);
        const QString previewPath = parser.value(PreviewOption());
        // The PNG is encoded in memory, so an encoding failure is known before the preview's file
        // is opened. With no file name to infer it from, save has to be told the format.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderMapPreview(state->TMap, strips).save(&buffer, "PNG")) {
            return Platform::ToolUi::ReportFailure(kTool,
                                                   previewPath + ": the preview cannot be encoded");
        }
        Base::Status ready = previewFile.Open(Platform::ToolUi::ToPath(previewPath));
        // Writes only if opening succeeded; ready then holds whichever step failed, and one check
        // covers both. The view is given its length explicitly because PNG data contains zero
        // bytes, which would cut a plain C string short.
        if (ready) {
            ready = previewFile.Write(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        if (!ready) return Platform::ToolUi::ReportFailure(kTool, ToText(ready.text));
    }
    // Sits between writing the preview and committing it: if the export fails, the function
    // returns without reaching Commit.
    if (const Base::Status exported = ExportTextureMap(*state, exportPath); !exported) {
        return Platform::ToolUi::ReportFailure(kTool, ToText(exported.text));
    }
    if (preview) {
        if (const Base::Status committed = previewFile.Commit(); !committed) {
            return Platform::ToolUi::ReportFailure(kTool, ToText(committed.text));
        }
    }
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace TextureMap
