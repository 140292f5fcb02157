#pragma once
#include <string>

#include "form/planet_table_columns.h"
#include "form/session_fwd.h"

// Takes a planet's starting values from the game client's planet table on the clipboard.
namespace kvorn {

bool ParseClipboardHeader(PlanetTableColumns& columns, const std::string& header);
void BitBtn1Click(Session& session);

}  // namespace kvorn
