/*
 * Gives the in-memory window its starting contents and lets the in-memory platform answer with
 * preset values where they are set.
 */
#include "form/memory_form.h"

#include "form/date_time.h"
#include "form/form1_handlers.h"

namespace kvorn {

MemoryForm::MemoryForm()
    : edit2_("game1"),
      seTurn_("0"),
      seVar_("1"),
      sePlanet_("0"),
      editNameP_("None"),
      editSize_("1000"),
      editRes_("10"),
      editPop_("1000"),
      editCol_("0"),
      editInd_("0"),
      editCap_("0"),
      memo1_(InitialMemo1Lines()),
      memo3_({"Memo3"}),
      label10_(InitialLabel10Caption),
      labelDateCalc_("...") {}

std::string MemoryPlatform::NowText() {
    return FixedNow.empty() ? CurrentDateTimeText() : FixedNow;
}

// The byte 0 means unset, so a preset ',' is returned as it is, while 0 gives the point.
char MemoryPlatform::DecimalSeparator() {
    return FixedDecimalSeparator != 0 ? FixedDecimalSeparator : '.';
}

}  // namespace kvorn
