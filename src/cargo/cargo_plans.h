#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "planner/plan_inputs.h"

// The plans of a game as the cargo views calculate them: every planet's stored inputs, read
// as the Calculate button reads them, nothing saved.
namespace kvorn {

struct CargoPlan {
    std::int32_t Planet = 0;
    std::string Name;  // CP1251
    std::int32_t Variant = 0;
    std::filesystem::path Dir;  // the plan's variant directory
    // Nothing when the plan could not be read (Failure says why).
    std::optional<PlanInputs> Inputs;
    std::optional<PlatformError> Failure;
};

// The plans of the game in `gameDir` by planet number, with the home directory's size
// ceiling. Throws PlatformError when the game's file cannot be read.
std::vector<CargoPlan> ReadCargoPlans(const std::filesystem::path& gameDir,
                                      MemoryPlatform& platform);

}  // namespace kvorn
