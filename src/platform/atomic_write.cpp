#include <iterator>
#include <optional>

#include "platform/file_set.h"
#include "platform/file_system.h"
#include "platform/temporary_files.h"

// A save must never destroy what was there before: the new content goes to a temporary
// file in the same directory, is flushed to the disk, and only then renamed over the old
// file. A crash, a kill or a full disk at any moment leaves either the old or the new file
// whole. (A process killed during the write may leave its temporary file behind; the next
// save in the directory removes it.) The directory itself is not flushed after the rename:
// after a power cut the rename may be lost, which leaves the old version, still whole.
namespace kvorn {
namespace {

// Whether `path` is `dir` or lies below it; both are canonical.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& dir) {
    auto p = path.begin();
    for (auto d = dir.begin(); d != dir.end(); ++d, ++p) {
        // A trailing separator gives an empty last element.
        if (d->empty() && std::next(d) == dir.end()) break;
        if (p == path.end() || *p != *d) return false;
    }
    return true;
}

// The file a write under `fileName` really replaces. A rename over a symbolic link would put
// a plain file in the link's place, so the link is followed to its final target, whose
// directory then takes the temporary file (a rename only stays atomic within one file
// system). The target must be a regular file within the link's own directory: a link to
// a device, a pipe or a file elsewhere (a variant folder from someone else holding a link
// to the player's shell profile) is not written through. Nothing for a link that leads
// nowhere, or round in a circle.
std::optional<std::filesystem::path> ReplacedFile(const std::filesystem::path& fileName) {
    switch (KindOfNode(fileName)) {
        case NodeKind::Missing:
        case NodeKind::RegularFile:
            return fileName;
        case NodeKind::SymbolicLink:
            break;
        case NodeKind::Directory:
        case NodeKind::Other:
            return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(fileName, ec);
    if (ec || KindOfNode(target) != NodeKind::RegularFile) return std::nullopt;
    const std::filesystem::path dir = fileName.parent_path();
    const std::filesystem::path home = std::filesystem::canonical(dir.empty() ? "." : dir, ec);
    if (ec || !IsWithin(target, home)) return std::nullopt;
    return target;
}

}  // namespace

FileSet::~FileSet() {
    for (const Staged& file : staged_) {
        if (!file.temporary.empty()) RemoveTemporary(file.temporary);
    }
}

namespace {

std::optional<std::filesystem::path> WritableTarget(const std::filesystem::path& fileName) {
    const std::optional<std::filesystem::path> target = ReplacedFile(fileName);
    if (!target) return std::nullopt;
    if (KindOfNode(*target) == NodeKind::RegularFile && !CanReplace(*target)) return std::nullopt;
    return target;
}

}  // namespace

bool FileSet::CouldAdd(const std::filesystem::path& fileName) {
    const std::optional<std::filesystem::path> target = WritableTarget(fileName);
    return target && CanReplace(*target);
}

bool FileSet::Add(const std::filesystem::path& fileName, const std::string& content) {
    return Add(fileName, [&content](const std::function<bool(std::string_view)>& write) {
        return write(content);
    });
}

bool FileSet::Add(const std::filesystem::path& fileName, const ContentWriter& content) {
    const std::optional<std::filesystem::path> target = WritableTarget(fileName);
    if (!target) return false;

    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temporary = TemporaryFileFor(*target, attempt);
        TemporaryWrite written = TemporaryWrite::Failed;
        try {
            written = WriteTemporary(temporary, *target, content);
        } catch (...) {
            // The content ran out of memory half written: the temporary goes at once, not
            // at the next save in the directory.
            RemoveTemporary(temporary);
            throw;
        }
        switch (written) {
            case TemporaryWrite::Done:
                staged_.push_back({fileName, *target, temporary});
                return true;
            case TemporaryWrite::Failed:
                return false;
            case TemporaryWrite::NameTaken:
                break;
        }
    }
    return false;
}

std::optional<std::filesystem::path> FileSet::Commit() {
    for (Staged& file : staged_) {
        if (file.temporary.empty()) continue;
        if (!ReplaceWithTemporary(file.temporary, file.target)) return file.name;
        file.temporary.clear();
    }
    return std::nullopt;
}

bool WriteFileAtomically(const std::filesystem::path& fileName, const std::string& content) {
    FileSet set;
    return set.Add(fileName, content) && !set.Commit();
}

}  // namespace kvorn
