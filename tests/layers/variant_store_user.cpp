// Includes the variant store's header: compiled by a library that links the variant store,
// and by one that does not (the model), where it must not be found.
#include "variants/variant_store.h"
