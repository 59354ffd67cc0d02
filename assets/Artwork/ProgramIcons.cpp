#include "assets/Artwork/ProgramIcons.h"

#include "assets/Artwork/Emblem.h"
#include "assets/Artwork/TextureSets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <map>

namespace Artwork {

namespace {

// Every icon is drawn on a 64 x 64 canvas scaled to its size, so the sizes differ only in
// sampling.
constexpr double kCanvas = 64.0;

// The texture set whose first tile stands for what each tool makes.
const std::map<QString, QString>& ToolGrounds() {
    static const std::map<QString, QString> grounds = {
        {"contourist", "rock.bmp"},   // the height map: the hills
        {"glowsmith", "sand.bmp"},    // the light map: sunlit ground
        {"tilewright", "grass.bmp"},  // the texture map: the tiles themselves
        {"meshpress", "earth.bmp"},   // models stand on the earth
        {"archiver", "road.bmp"},     // the packed level goes on the road
    };
    return grounds;
}

QImage GroundTile(const QString& setName) {
    for (const NamedImage& set : BuildTextureSets()) {
        if (set.fileName == setName) return set.image.copy(0, 0, 32, 32);
    }
    return {};
}

void DrawToolIcon(QPainter& painter, const QImage& tile) {
    const QRectF frame(4, 4, 56, 56);
    QPainterPath rounded;
    rounded.addRoundedRect(frame, 10, 10);
    painter.save();
    painter.setClipPath(rounded);
    painter.drawImage(frame, tile);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, 6.0));
    painter.drawPath(rounded);
    painter.setPen(QPen(QBrush(BrassGradient(frame.top(), frame.bottom())), 3.5));
    painter.drawPath(rounded);

    // The emblem is drawn for a radius of 24; scaled down to sit in the lower right corner.
    painter.save();
    painter.translate(42, 42);
    painter.scale(0.68, 0.68);
    DrawEmblem(painter, QPointF(0, 0), 24);
    painter.restore();
}

}  // namespace

QStringList IconPrograms() {
    return {"brassvolt", "contourist", "glowsmith", "tilewright", "meshpress", "archiver"};
}

std::vector<int> ThemeIconSizes() { return {16, 22, 24, 32, 48, 64, 128, 256}; }

std::vector<int> WindowIconSizes() { return {16, 32, 48, 64}; }

QImage DrawProgramIcon(const QString& program, int size) {
    const bool game = program == "brassvolt";
    const auto ground = ToolGrounds().find(program);
    if (!game && ground == ToolGrounds().end()) return {};

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(size / kCanvas, size / kCanvas);
    if (game) {
        // The logo's emblem, drawn for a radius of 24: its bolt reaches past the cog, to 28.4,
        // and is scaled to end just inside the canvas.
        painter.translate(32, 32);
        painter.scale(1.05, 1.05);
        DrawEmblem(painter, QPointF(0, 0), 24);
    } else {
        DrawToolIcon(painter, GroundTile(ground->second));
    }
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace Artwork
