// The program's own pictures, read from its resources.
#pragma once

#include <QPixmap>

namespace dm {

// The picture of that name in the program's resources (a PNG file of forms/pictures). It is read
// by Qt's built-in PNG reader alone: no image format plugin is loaded to ask whether it reads
// PNG too.
QPixmap programPicture(const char* name);

} // namespace dm
