/*
 * Copies the name, then has ReplaceChar swap one unfit character per pass for "_".
 */
#include "variants/path_names.h"

#include "text/str.h"

namespace kvorn {

std::string DirectoryNameCopy(std::string_view text) {
    std::string name(text);
    for (char unfit : {'\\', ':', '/', '.', '?', '*', '\0'}) ReplaceChar(unfit, '_', name);
    return name;
}

}  // namespace kvorn
