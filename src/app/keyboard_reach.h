#pragma once

// What the keyboard reaches beyond the toolkit's own keys, in every window of the program:
//   Shift+F10 (as the Menu key) opens the context menu of the control with the focus;
//   Alt+Shift+arrow moves the splitter next to the control with the focus by 10 pixels
//   (Up/Down a splitter between areas above each other, Left/Right one between areas side
//   by side), as dragging its bar does.
namespace kvorn {

// Safe to call more than once.
void InstallKeyboardReach();

}  // namespace kvorn
