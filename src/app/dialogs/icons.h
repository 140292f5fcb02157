#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's own pictures, drawn as small SVGs and kept in the program's resources.
namespace kvorn {

// A tool-button picture: "calculate" (a pocket calculator), "open" (a sheet of paper with a
// yellow glow), "save" (a sheet of paper with a red arrow into a diskette), "guide" (an
// open book under a red question mark), "about" (a red question mark on a yellow disc),
// "chart" (a small line chart), "compare" (two small tables), "new" (a blank sheet with a
// green plus), "goal" (a target with an arrow). Drawn for 16 x 16 and sharp at larger sizes;
// the disabled state is a grey copy. An unknown name gives a null icon.
QIcon ToolIcon(const QString& name);

// The program's picture (a ringed planet), for the window and the About box.
QIcon ProgramIcon();

// The program's picture drawn into `size` device-independent pixels, its proportions kept
// and centred, sharp at the given device pixel ratio.
QPixmap ProgramPicture(const QSize& size, qreal devicePixelRatio = 1.0);

}  // namespace kvorn
