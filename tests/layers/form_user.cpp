// Includes the form's header: compiled by a library that links the form, and by the planner,
// which knows no window and where it must not be found.
#include "form/main_form.h"
