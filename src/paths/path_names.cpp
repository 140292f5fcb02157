/*
 * Replacement works byte for byte, so "a.b/c" becomes "a_b_c", the length stays the same, and
 * different texts can end as one name.
 */
#include "paths/path_names.h"

#include <algorithm>

#include "encoding/native_name.h"

namespace kvorn {

std::string DirectoryNameCopy(std::string_view text) {
    std::string name(text);
    for (char unfit : {'\\', ':', '/', '.', '?', '*', '\0'}) {
        std::replace(name.begin(), name.end(), unfit, '_');
    }
    return name;
}

std::filesystem::path WithCp1251Name(const std::filesystem::path& dir, std::string_view name) {
    return dir / PathFromCp1251(name);
}

}  // namespace kvorn
