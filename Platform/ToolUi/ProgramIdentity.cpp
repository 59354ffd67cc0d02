#include "Platform/ToolUi/ProgramIdentity.h"

#include "Platform/Icons/ProgramIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace Platform::ToolUi {

QIcon ProgramWindowIcon(const QString& program) {
    QIcon icon;
    for (const Icons::IconPixels& pixels : Icons::ProgramIcon(program.toStdString())) {
        // The built-in pixels outlive the program; copy() detaches the picture all the same,
        // so nothing keeps pointing into them.
        const QImage image(pixels.rgba, pixels.size, pixels.size, pixels.size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

void SetProgramIdentity(const QString& program) {
    QGuiApplication::setWindowIcon(ProgramWindowIcon(program));
    QGuiApplication::setDesktopFileName(program);
}

}  // namespace Platform::ToolUi
