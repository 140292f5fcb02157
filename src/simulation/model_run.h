#pragma once
#include <cstdint>
#include <vector>

#include "simulation/command_script.h"
#include "simulation/planet_model.h"
#include "text/line_list.h"

// The turn loop of a calculation: a planet advanced under its command script until the model
// stops it. The result table and the planner both run their calculations through RunModel,
// so that what the planner answers is what the table shows.
namespace kvorn {

// What a run does with its rows. The table writes and marks them; the planner keeps the
// values it needs.
class RunRows {
  public:
    virtual ~RunRows() = default;
    // The row of the state before the first turn.
    virtual void InitialRow(const PlanetState& state) = 0;
    // Before each turn is played, after the script was asked which activities it allows.
    virtual void BeforeTurn() {}
    // The row of the turn just played, with its note; then the markers of the row before it:
    // terraforming switched off (only while the planet still terraforms), CAP production
    // switched off.
    virtual void TurnRow(const PlanetState& state, const TurnResult& turn, bool tfMarker,
                         bool capMarker) = 0;
};

// The two questions a run asks its command script each turn.
class ScriptQueries {
  public:
    virtual ~ScriptQueries() = default;
    // Which activities the script allows in the turn played from `turn`.
    virtual EnabledActivities Activities(std::int32_t turn) = 0;
    // The cargo delivered with the new turn `turn`.
    virtual Deliveries DeliveriesFor(std::int32_t turn) = 0;
};

// A share of the size in percent, as the table's %POP and %IND show it: (part / size) * 100.
// Faults as the model does on a size of 0, which every row divides by.
double PercentOfSize(double part, double size);

// Runs from `start` until a turn ends the run, asking `script` for the activities of each
// turn played and for the deliveries of each new turn. Throws PlatformError on an arithmetic
// fault; the rows given so far stay given.
void RunModel(PlanetState start, ScriptQueries& script, double ceiling, RunRows& rows);

// The same on the lines of a memo, which the player may edit during the run: they are read
// once and indexed by turn (ScriptReading), and read again whenever they have changed, so a
// run costs its lines plus its turns; the delivery query marks faulty lines in place.
// `marks`, when given, receives every line marked, also when the run ends with an error.
void RunModel(PlanetState start, LineList& script, double ceiling, RunRows& rows,
              std::vector<ScriptMark>* marks = nullptr);

}  // namespace kvorn
