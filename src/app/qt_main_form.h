#pragma once
#include <memory>

#include "form/main_form.h"
#include "form1_widgets.h"
#include "memo_control.h"
#include "widget_controls.h"

class QWidget;

namespace kvorn {

class QtSaveDialog;

// The main window Form1 by its control names, over its widgets. Memo3, the scratch buffer
// that is never shown, lives in memory. The variant dialog is created after the main
// window (Form1 first, then DlgSelVar) and attached when it exists.
class QtMainForm : public MainForm {
  public:
    // `window` is the parent of SD1.
    QtMainForm(const Form1Widgets& widgets, QWidget* window);
    ~QtMainForm() override;

    TextControl& Edit2() override { return edit2_; }
    SpinEdit& SETurn() override { return seTurn_; }
    SpinEdit& SEVar() override { return seVar_; }
    SpinEdit& SEPlanet() override { return sePlanet_; }
    TextControl& EditNameP() override { return editNameP_; }
    TextControl& EditSize() override { return editSize_; }
    TextControl& EditRes() override { return editRes_; }
    TextControl& EditPop() override { return editPop_; }
    TextControl& EditCOL() override { return editCol_; }
    TextControl& EditIND() override { return editInd_; }
    TextControl& EditCAP() override { return editCap_; }
    CheckBox& CheckBox1() override { return checkBox1_; }
    CheckBox& CheckBox2() override { return checkBox2_; }
    Memo& Memo1() override { return memo1_; }
    // The result table's memo, which the window holds back during a run.
    PlainTextMemo& TableMemo() { return memo1_; }
    Memo& Memo2() override { return memo2_; }
    Memo& Memo3() override { return memo3_; }
    Memo& MemoNote() override { return memoNote_; }
    TextControl& Label10() override { return label10_; }
    TextControl& LabelDateCalc() override { return labelDateCalc_; }
    SaveDialog& SD1() override;
    // Throws std::logic_error before the dialog is attached.
    VariantDialog& DlgSelVar() override;

    void AttachVariantDialog(VariantDialog* dialog) { dlgSelVar_ = dialog; }

  private:
    LineEditControl edit2_;
    SpinEditControl seTurn_, seVar_, sePlanet_;
    LineEditControl editNameP_, editSize_, editRes_, editPop_, editCol_, editInd_, editCap_;
    CheckBoxControl checkBox1_, checkBox2_;
    PlainTextMemo memo1_, memo2_, memoNote_;
    MemoryLineList memo3_;
    LabelControl label10_, labelDateCalc_;
    std::unique_ptr<QtSaveDialog> sd1_;
    VariantDialog* dlgSelVar_ = nullptr;
};

}  // namespace kvorn
