#pragma once
#include <QString>
#include <string>

// The program main's side of the single-instance guard (platform/single_instance.h).
namespace kvorn {

// The guard of the program main: the locks for the running executable's file name. Shows
// the refusal or the failure in a message box when `showMessages` is true; true when this
// copy may run, and then the locks are held until the process ends. Needs the application
// object (the message boxes come from it).
bool IsSingleInstance(bool showMessages);

// The message of a guard that could not be set up; it names the directory that was left out
// as unsafe (LockPlaceSearch::Unsafe), when there is one.
QString GuardFailedText(const std::string& unsafeDirectory);

}  // namespace kvorn
