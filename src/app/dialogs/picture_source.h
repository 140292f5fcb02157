#pragma once
#include <QImage>
#include <QSize>
#include <QString>

// Where the program's pictures come from: drawn from their SVG at any size where Qt's SVG
// module is at hand, or taken from PNG copies rendered from the same SVGs when the program
// is built without it (the Windows build).
namespace kvorn {

// The picture `name` ("calculate", "planet", ...) drawn into a transparent image of `size`
// pixels; with `keepAspect` its proportions are kept and it is centred. A null image for a
// name the resources do not hold.
QImage DrawPicture(const QString& name, const QSize& size, bool keepAspect);

}  // namespace kvorn
