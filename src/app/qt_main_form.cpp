/*
 * Binds the main form's controls to the window's widgets and guards access to the variant dialog,
 * which is attached later.
 */
#include "qt_main_form.h"

#include <stdexcept>

#include "dialogs/save_dialog.h"

namespace kvorn {

QtMainForm::QtMainForm(const Form1Widgets& w, QWidget* window)
    : edit2_(w.Edit2),
      seTurn_(w.SETurn),
      seVar_(w.SEVar),
      sePlanet_(w.SEPlanet),
      editNameP_(w.EditNameP),
      editSize_(w.EditSize),
      editRes_(w.EditRes),
      editPop_(w.EditPop),
      editCol_(w.EditCOL),
      editInd_(w.EditIND),
      editCap_(w.EditCAP),
      checkBox1_(w.CheckBox1),
      checkBox2_(w.CheckBox2),
      memo1_(w.Memo1),
      memo2_(w.Memo2),
      memoNote_(w.MemoNote),
      memo3_({"Memo3"}),
      label10_(w.Label10),
      labelDateCalc_(w.LabelDateCalc),
      sd1_(std::make_unique<QtSaveDialog>(window)) {}

// Defined here, where QtSaveDialog is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
QtMainForm::~QtMainForm() = default;

SaveDialog& QtMainForm::SD1() { return *sd1_; }

VariantDialog& QtMainForm::DlgSelVar() {
    // The pointer stays null until AttachVariantDialog is called.
    if (!dlgSelVar_) throw std::logic_error("DlgSelVar is used before it was created");
    return *dlgSelVar_;
}

}  // namespace kvorn
