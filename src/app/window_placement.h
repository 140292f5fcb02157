#pragma once
#include <memory>

class QSettings;
class QString;
class QWidget;

// Where the windows stood: the size, position and maximised state of a window and the
// positions of its splitters, kept for each user in the user's configuration directory
// (with QSettings; never in the program's Kvorn_1.ini, which belongs to the variant). A
// window is known by its object name, a splitter by its object name within its window.
namespace kvorn {

// The user's settings file of the window layout: the one UseLayoutFile named, else the
// user's own in the configuration directory.
std::unique_ptr<QSettings> UserLayoutSettings();

// Keeps the layout in `file` from now on (a copy of the program that keeps its files beside
// itself keeps its layout there too).
void UseLayoutFile(const QString& file);

// Puts `window` and its splitters where they were stored. False when nothing is stored for
// it (the first start): the window then keeps its design layout, untouched.
bool RestoreWindowPlacement(QWidget* window);

// Stores where `window` and its splitters are now.
void SaveWindowPlacement(const QWidget* window);

// For a window that should come back where the user left it: restores its placement now (as
// RestoreWindowPlacement, whose result it gives) and stores it whenever the window is closed
// after it has been shown. Call once, before the window is first shown.
bool KeepWindowPlacement(QWidget* window);

}  // namespace kvorn
