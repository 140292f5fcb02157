/*
 * Reads the six starting fields as numbers in the user's locale. The results gather in a local
 * value, so a throw at any field leaves the form as it was.
 */
#include "calculation/starting_values.h"

#include "form/locale_number.h"
#include "form/session.h"

namespace kvorn {

StartingValues ConvertStartingValues(Session& s) {
    MainForm& f = s.Form;
    StartingValues v;
    v.Size = LocaleStrToFloat(s.Sys, f.EditSize().Text());
    v.Res = LocaleStrToFloat(s.Sys, f.EditRes().Text());
    v.Pop = LocaleStrToFloat(s.Sys, f.EditPop().Text());
    v.Col = LocaleStrToFloat(s.Sys, f.EditCOL().Text());
    v.Ind = LocaleStrToFloat(s.Sys, f.EditIND().Text());
    v.Cap = LocaleStrToFloat(s.Sys, f.EditCAP().Text());
    return v;
}

}  // namespace kvorn
