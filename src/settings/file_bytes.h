#pragma once
#include <string>

#include "settings/text_file.h"

// Whole-file reads and safe replacement, shared by the settings files and the text files.
// WriteFileAtomically (text_file.h) is the writing half.
namespace kvorn {

enum class FileReadStatus {
    Read,     // the whole content is in `content`
    Missing,  // nothing exists under the name (or a directory of the path is missing)
    Failed,   // something exists but cannot be read: a directory, a pipe or a device, no
              // permission, an I/O error
};

FileReadStatus ReadFileBytes(const std::string& fileName, std::string& content);

// True when the file's directory exists and may be written, and the file, if it exists, is
// not read-only.
bool CanReplace(const std::string& fileName);

}  // namespace kvorn
