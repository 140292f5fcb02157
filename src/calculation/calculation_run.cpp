#include "calculation/calculation_run.h"

#include "calculation/starting_values.h"
#include "form/form1_handlers.h"
#include "form/session.h"
#include "simulation/command_script.h"
#include "simulation/model_run.h"
#include "simulation/result_table_format.h"
#include "text/str.h"

namespace kvorn {

namespace {

// Keeps RunInProgress set for exactly as long as the run, whichever way it ends.
class RunInProgressGuard {
  public:
    explicit RunInProgressGuard(ProgramState& state) : state_(state) {
        state_.RunInProgress = true;
    }
    ~RunInProgressGuard() { state_.RunInProgress = false; }
    RunInProgressGuard(const RunInProgressGuard&) = delete;
    RunInProgressGuard& operator=(const RunInProgressGuard&) = delete;

  private:
    ProgramState& state_;
};

void AddHeadingLines(Session& s, const std::string& planetName, bool terraforming) {
    MainForm& f = s.Form;
    Memo& out = f.Memo1();
    out.Add("Date : " + s.Sys.NowText());
    out.Add("Game= " + f.Edit2().Text() + "  Planet=" + f.SEPlanet().Text() +
            "  Name=" + planetName);
    out.Add("Variant=" + f.SEVar().Text() + "  Turn= " + f.SETurn().Text());
    out.Add("Size=   " + f.EditSize().Text() + "  Res= " + f.EditRes().Text());
    out.Add("Pop =   " + f.EditPop().Text() + "  Col= " + f.EditCOL().Text());
    out.Add("IND =   " + f.EditIND().Text() + "  CAP= " + f.EditCAP().Text());
    if (terraforming) out.Add("Terraforming");
}

// The markers of the turn just played go onto its row, which the new row has pushed to the
// second-to-last line.
void MarkPlayedRow(Memo& out, bool terraformingSwitchedOff, bool capSwitchedOff) {
    if (out.Count() < 2) return;  // the table was emptied meanwhile: nothing to mark
    const std::size_t index = out.Count() - 2;
    std::string line(out.LineText(index));
    if (terraformingSwitchedOff) line += " TF=not";
    if (capSwitchedOff) line += " CAP=not";
    out.SetLine(index, std::move(line));
}

// The rows of a run into Memo1, as the player watches them grow.
class TableRows final : public RunRows {
  public:
    TableRows(Session& s, bool terraforming)
        : s_(s), out_(s.Form.Memo1()), terraforming_(terraforming) {}

    void InitialRow(const PlanetState& state) override {
        out_.Add(FormatResultRow(state, terraforming_, std::string()));
    }
    // The user may edit the script and tick CheckBox1 here; both are read anew below.
    void BeforeTurn() override { s_.Sys.ProcessPendingEvents(); }
    void TurnRow(const PlanetState& state, const TurnResult& turn, bool tfMarker,
                 bool capMarker) override {
        out_.Add(FormatResultRow(state, s_.Form.CheckBox1().Checked(), turn.TurnNote));
        MarkPlayedRow(out_, tfMarker, capMarker);
    }

  private:
    Session& s_;
    Memo& out_;
    bool terraforming_;
};

}  // namespace

bool RunCalculation(Session& s, std::vector<ScriptMark>* marks) {
    // The run lets the window handle events once a turn; a second Calculate then must not
    // start a run inside the running one.
    if (s.State.RunInProgress) return false;
    RunInProgressGuard guard(s.State);
    MainForm& f = s.Form;

    // A value that does not convert ends the command before anything has changed.
    const StartingValues v = ConvertStartingValues(s);
    const bool terraforming = f.CheckBox1().Checked();
    const std::int32_t startTurn = f.SETurn().Value();
    const std::string planetName = TrimToFallback(f.EditNameP(), "None");

    Memo& out = f.Memo1();
    out.Clear();
    AddHeadingLines(s, planetName, terraforming);
    {
        const ResultTableRules& rules = RulesOf(terraforming);
        CheckBox1Click(s);
        out.Add(rules.TopRule);
        out.Add(ColumnHeading(terraforming));
        out.Add(rules.HeadingRule);
    }

    const PlanetState state =
        StartPlanet(v.Size, v.Res, v.Pop, v.Col, v.Ind, v.Cap, startTurn, terraforming);
    TableRows rows(s, terraforming);
    RunModel(state, f.Memo2(), s.State.MaxSizePlanet, rows, marks);
    out.Add(RulesOf(f.CheckBox1().Checked()).ClosingRule);
    return true;
}

}  // namespace kvorn
