#pragma once
#include "form/controls.h"

namespace kvorn {

// The main window Form1 by its control names. Its controls are the only working copy of
// the current variant: every rule reads and writes them directly.
class MainForm {
  public:
    virtual ~MainForm() = default;

    virtual TextControl& Edit2() = 0;  // game name
    virtual SpinEdit& SETurn() = 0;
    virtual SpinEdit& SEVar() = 0;
    virtual SpinEdit& SEPlanet() = 0;
    virtual TextControl& EditNameP() = 0;
    virtual TextControl& EditSize() = 0;
    virtual TextControl& EditRes() = 0;
    virtual TextControl& EditPop() = 0;
    virtual TextControl& EditCOL() = 0;
    virtual TextControl& EditIND() = 0;
    virtual TextControl& EditCAP() = 0;

    virtual CheckBox& CheckBox1() = 0;  // terraforming
    virtual CheckBox& CheckBox2() = 0;  // autosave into the variant directory

    virtual Memo& Memo1() = 0;     // result table
    virtual Memo& Memo2() = 0;     // command script
    virtual Memo& Memo3() = 0;     // hidden scratch buffer
    virtual Memo& MemoNote() = 0;  // note

    virtual TextControl& Label10() = 0;        // column heading above Memo1
    virtual TextControl& LabelDateCalc() = 0;  // date of the last calculation

    virtual SaveDialog& SD1() = 0;
    virtual VariantDialog& DlgSelVar() = 0;
};

}  // namespace kvorn
