#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Settings files of the INI kind, one value per call, and the creation of every directory
// along a path. Every call opens the named file and lets go of it before it returns.
// Section and key names match regardless of letter case; whole numbers are read in decimal
// only. A write keeps every other byte of the file and replaces the file safely (see
// ini_file.cpp).
namespace kvorn {

// The settings file of every directory the program stores a variant in.
inline constexpr const char* SettingsFileName = "Kvorn_1.ini";

std::string IniReadString(const std::string& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue);
// Throws PlatformError "Unable to write to <fileName>" when the file cannot be written.
void IniWriteString(const std::string& fileName, const std::string& section,
                    const std::string& key, const std::string& value);
double IniReadFloat(const std::string& fileName, const std::string& section,
                    const std::string& key, double defaultValue);
std::int32_t IniReadInteger(const std::string& fileName, const std::string& section,
                            const std::string& key, std::int32_t defaultValue);
bool IniReadBool(const std::string& fileName, const std::string& section, const std::string& key,
                 bool defaultValue);
void IniWriteBool(const std::string& fileName, const std::string& section, const std::string& key,
                  bool value);

// The directory separator of this system; it stands where the program's paths have "\".
inline constexpr char PathSeparator = '/';

// The directory part of a file name with its trailing separator, "" for a bare name.
std::string DirectoryOf(const std::string& fileName);

// Takes the next separator-delimited part of `path` from `position` (1-based) and appends it
// to `accumulated`.
void NextPathPart(std::size_t& position, std::string_view path, std::string& accumulated,
                  bool& moreParts, bool firstPart);
// Creates every directory along `path`, from the root down. True when every creation that
// was tried succeeded (an existing directory counts as a failure).
bool ForceDirs(const std::string& path);

}  // namespace kvorn
