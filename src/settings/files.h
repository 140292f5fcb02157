#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "platform/file_system.h"

// Settings files of the INI kind. Every call opens the named file and lets go of it before it
// returns. Section and key names match regardless of letter case; whole numbers are read in
// decimal only. A write keeps every other byte of the file and replaces the file safely (see
// ini_file.cpp). Sections, keys and values are CP1251 text; file names are the file system's
// own.
namespace kvorn {

// The settings file of every directory the program stores a variant in.
inline constexpr const char* SettingsFileName = "Kvorn_1.ini";

std::string IniReadString(const std::filesystem::path& fileName, const std::string& section,
                          const std::string& key, const std::string& defaultValue);
// Throws PlatformError "Unable to write to <fileName>" when the file cannot be written.
void IniWriteString(const std::filesystem::path& fileName, const std::string& section,
                    const std::string& key, const std::string& value);
double IniReadFloat(const std::filesystem::path& fileName, const std::string& section,
                    const std::string& key, double defaultValue);
std::int32_t IniReadInteger(const std::filesystem::path& fileName, const std::string& section,
                            const std::string& key, std::int32_t defaultValue);
bool IniReadBool(const std::filesystem::path& fileName, const std::string& section,
                 const std::string& key, bool defaultValue);
void IniWriteBool(const std::filesystem::path& fileName, const std::string& section,
                  const std::string& key, bool value);

// One value to write.
struct IniEntry {
    std::string Section;
    std::string Key;
    std::string Value;
};
inline const char* IniBool(bool value) { return value ? "1" : "0"; }

// Writes all entries in one reading and one replacement of the file: the file ends up byte
// for byte as the same IniWriteString calls, one after the other, would leave it, and a
// reader never sees only some of them. Throws PlatformError "Unable to write to <fileName>",
// and then nothing is written.
void IniWriteEntries(const std::filesystem::path& fileName, const std::vector<IniEntry>& entries);
// The same, as one file of a set written together: the new file is written to its
// temporary, and takes its place at the set's Commit. Throws as IniWriteEntries, and then
// adds nothing.
void AddIniEntries(FileSet& set, const std::filesystem::path& fileName,
                   const std::vector<IniEntry>& entries);

// A settings file read once, for reading many values: each read gives what the Ini* call of
// the same name would give for the file as it was read.
class IniContent {
  public:
    // A missing file, or one that cannot be read, reads as empty: every value its default.
    // The status tells which it was.
    explicit IniContent(const std::filesystem::path& fileName);
    FileReadStatus Status() const { return status_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    double ReadFloat(const std::string& section, const std::string& key, double defaultValue) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  private:
    bool ReadValue(const std::string& section, const std::string& key, std::string& value) const;

    FileReadStatus status_ = FileReadStatus::Missing;
    std::string text_;
};

}  // namespace kvorn
