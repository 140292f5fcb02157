#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "form/main_form.h"
#include "form/window_services.h"

// The main window and the platform services in memory: used by the tests and by the
// command-line calculator, which run exactly the handlers the window runs.
namespace kvorn {

class MemoryText : public TextControl {
  public:
    explicit MemoryText(std::string text = {}) : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

class MemorySpin : public SpinEdit {
  public:
    explicit MemorySpin(std::string text = "0") : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

class MemoryCheckBox : public CheckBox {
  public:
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override {
        if (checked == checked_) return;
        checked_ = checked;
        NotifyStateChanged();
    }

  private:
    bool checked_ = false;
};

// A save dialog that answers as told: Execute gives `Answer` and, when true, takes
// `NextFileName` as the chosen name.
class MemorySaveDialog : public SaveDialog {
  public:
    void SetInitialDir(const std::filesystem::path& dir) override { initialDir_ = dir; }
    std::filesystem::path InitialDir() const override { return initialDir_; }
    std::filesystem::path FileName() const override { return fileName_; }
    bool Execute() override {
        ++Shown;
        if (Answer) fileName_ = NextFileName;
        return Answer;
    }
    bool Answer = false;
    std::filesystem::path NextFileName;
    int Shown = 0;

  private:
    std::filesystem::path initialDir_;
    std::filesystem::path fileName_;
};

// A variant dialog that answers as told. An OK that the dialog's check refuses leaves it
// open, and the player then cancels it.
class MemoryVariantDialog : public VariantDialog {
  public:
    bool ShowModal() override {
        ++Shown;
        if (Answer && OkCheck && !OkCheck()) {
            ++Refused;
            return false;
        }
        return Answer;
    }
    bool HasHighlightedEntry() const override { return Highlighted; }
    std::filesystem::path CurrentDirectory() const override { return Current; }
    bool Answer = false;
    bool Highlighted = true;
    std::filesystem::path Current;
    int Shown = 0;
    int Refused = 0;
};

// The main window with the initial values of its controls. The note starts empty; callers
// that want the window's initial note form put it in (notes/note_forms.h).
class MemoryForm : public MainForm {
  public:
    MemoryForm();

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
    Memo& Memo2() override { return memo2_; }
    Memo& Memo3() override { return memo3_; }
    Memo& MemoNote() override { return memoNote_; }
    TextControl& Label10() override { return label10_; }
    TextControl& LabelDateCalc() override { return labelDateCalc_; }
    SaveDialog& SD1() override { return sd1_; }
    VariantDialog& DlgSelVar() override { return dlgSelVar_; }

    MemorySaveDialog& SaveDialogInMemory() { return sd1_; }
    MemoryVariantDialog& VariantDialogInMemory() { return dlgSelVar_; }

  private:
    MemoryText edit2_;
    MemorySpin seTurn_, seVar_, sePlanet_;
    MemoryText editNameP_, editSize_, editRes_, editPop_, editCol_, editInd_, editCap_;
    MemoryCheckBox checkBox1_, checkBox2_;
    MemoryLineList memo1_, memo2_, memo3_, memoNote_;
    MemoryText label10_, labelDateCalc_;
    MemorySaveDialog sd1_;
    MemoryVariantDialog dlgSelVar_;
};

// The window's services in memory. Messages and confirmations are recorded; confirmations
// answer `ConfirmAnswer`; the choice of a planet answers from `PlanetAnswers`; the date text
// is `FixedNow` when set, else the real clock in the C locale's form; the decimal separator is
// `FixedDecimalSeparator` when set, else ".", as in the C locale; the thousands separator is
// `FixedGroupSeparator` (0: none, as in the C library's C locale). The user's locale is the
// edge's business (user_locale/).
class MemoryPlatform : public WindowServices {
  public:
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    bool Confirm(const std::string& text) override {
        Confirmations.push_back(text);
        return ConfirmAnswer;
    }
    void ProcessPendingEvents() override {
        ++EventPasses;
        if (OnProcessEvents) OnProcessEvents();
    }
    std::string NowText() override;
    char DecimalSeparator() override;
    char GroupSeparator() override { return FixedGroupSeparator; }
    Clipboard& SystemClipboard() override { return Clip; }
    std::optional<std::size_t> ChoosePlanet(const std::vector<PlanetChoice>& planets) override {
        PlanetQuestions.push_back(planets);
        if (PlanetAnswers.empty()) return std::nullopt;
        const std::optional<std::size_t> answer = PlanetAnswers.front();
        PlanetAnswers.pop_front();
        return answer;
    }
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }

    std::vector<std::string> Messages;
    std::vector<std::string> Confirmations;
    std::vector<std::string> OpenedUrls;
    bool ConfirmAnswer = true;
    int EventPasses = 0;
    // Runs inside ProcessPendingEvents: lets a test act "between two turns".
    std::function<void()> OnProcessEvents;
    std::string FixedNow;
    // 0: ".".
    char FixedDecimalSeparator = 0;
    char FixedGroupSeparator = 0;
    MemoryClipboard Clip;
    // The lists of planets asked about, and the answers given in turn (none taken when no
    // answer is left).
    std::vector<std::vector<PlanetChoice>> PlanetQuestions;
    std::deque<std::optional<std::size_t>> PlanetAnswers;
};

}  // namespace kvorn
