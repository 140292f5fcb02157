#pragma once

// What the keyboard reaches beyond the toolkit's own keys, in every window of the program:
//   Shift+F10 (as the Menu key) opens the context menu of the control with the focus;
//   Alt+Shift+arrow moves the splitter next to the control with the focus by 10 pixels
//   (Up/Down a splitter between areas above each other, Left/Right one between areas side
//   by side), as dragging its bar does.
#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace kvorn {

// Safe to call more than once.
void InstallKeyboardReach();

// When `window` closes while it is the active window, `opener` (the window it was opened
// from) becomes the active one again, rather than whatever window the desktop picks.
void ReturnFocusOnClose(QWidget* window, QWidget* opener);

// Enter or Return in any of `fields` presses `button` (the fields' default button), with the
// value being typed taken first.
void EnterPresses(QAbstractButton* button, std::initializer_list<QWidget*> fields);

}  // namespace kvorn
