// Includes the file layer's header: compiled by a library that links it, and by the model,
// which knows no files and where it must not be found.
#include "platform/file_system.h"
