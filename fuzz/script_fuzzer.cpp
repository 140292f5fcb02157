// Fuzzes the command script: a whole script through the delivery pass and the activity
// queries. A pass may only mark lines (";" + line + " -> " + message); a second pass over a
// marked script finds nothing more to mark; the queries never change the script; the live
// diagnosis of each line tells exactly the lines the pass marks, with their messages.
#include <cmath>
#include <cstdint>
#include <string>

#include "simulation/command_script.h"
#include "text/str.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::int32_t turn = static_cast<std::int8_t>(data[0]);
    kvorn::MemoryLineList script(
        kvorn::SplitLines(std::string(reinterpret_cast<const char*>(data + 1), size - 1)));
    const auto original = script.Lines();
    for (int kind : {1, 2}) (void)kvorn::IsActivityEnabled(script, turn, kind);
    Check(script.Lines() == original);

    kvorn::Deliveries d = kvorn::CollectDeliveries(script, turn);
    (void)d;
    Check(script.Count() == original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        const std::string& now = script.Line(i);
        Check(now == original[i] || now.rfind(";" + original[i] + " -> Error. ", 0) == 0);
        const kvorn::ScriptLineDiagnosis diagnosis = kvorn::DiagnoseScriptLine(original[i]);
        if (diagnosis.Kind == kvorn::ScriptLineKind::Faulty) {
            Check(now == ";" + original[i] + " -> " + std::string(diagnosis.Message));
        } else {
            Check(now == original[i]);
        }
    }
    const auto marked = script.Lines();
    (void)kvorn::CollectDeliveries(script, turn + 1);
    Check(script.Lines() == marked);
    return 0;
}
