#pragma once
// The stand-in installed on a fresh folder of the process under a rules file of the
// fuzzer's: for the targets that try the rules.
#include <string>

#include "FuzzSupport.h"
#include "service/StandIn.h"

namespace fuzz {

inline void InstallStandInWithRules(const std::string& rules) {
    const auto folder = FreshFolder();
    WriteFile(folder / service::StandIn::kRulesFile, rules);
    // A folder where the state file should be keeps the state in memory: the rules are
    // what is tried here, and syncing every payment to the disk would slow each run a
    // hundredfold.
    std::filesystem::create_directories(folder / service::StandIn::kStateFile);
    service::StandInOptions options;
    options.remoteSettingsPollSeconds = 0;
    service::StandIn::Install(folder.string(), FUZZ_SHIPPED_RULES, options);
}

}  // namespace fuzz
