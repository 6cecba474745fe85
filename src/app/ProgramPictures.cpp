// Reads the program's own PNG pictures with Qt's built-in reader.
#include "app/ProgramPictures.h"

#include <QImageReader>

namespace dm {

QPixmap programPicture(const char* name) {
    QImageReader reader(QStringLiteral(":/pictures/") + QLatin1String(name), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace dm
