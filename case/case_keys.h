// The keys of a case by the names a study gives them, and their values set
// from the text of a cell:
//
//   anchor_depth, excavation_depth, water_depth_behind, water_depth_front,
//   delta_active, delta_passive, surcharge, surcharge_permanent,
//   trial_lengths.N (N from 1), soil.N.bottom, soil.N.gamma,
//   soil.N.gamma_sat, soil.N.c, soil.N.phi, soil.N.ka, soil.N.kp,
//   soil.N.cu (N from 1, the top soil).
//
// A soil's strength is given one way: setting phi drops its ka and kp,
// setting ka or kp drops its phi; setting cu drops its c, phi, ka and kp,
// setting any of those drops its cu. An empty cell leaves a key that may
// be absent out (no water on that side, no surcharge, say). Water in front
// held at the floor stays there when the floor moves, until a cell gives
// water_depth_front.
#pragma once
#include <string>
#include <string_view>

#include "case/case_file.h"

namespace palancola {

struct CaseKey {
    enum Field {
        anchorDepth,
        excavationDepth,
        waterDepthBehind,
        waterDepthFront,
        deltaActive,
        deltaPassive,
        surchargeVariable,
        surchargePermanent,
        trialLength,
        soilBottom,
        soilGamma,
        soilGammaSat,
        soilC,
        soilPhi,
        soilKa,
        soilKp,
        soilCu
    };
    Field field = anchorDepth;
    std::size_t index = 0;  // the trial or the soil, from 0
    std::string name;       // as the study gives it
};

// The key of that name in the case; why there is none when it returns false.
bool findCaseKey(const CaseFile& caseFile, std::string_view name, CaseKey& key, std::string& why);

// Sets the key from the text of a cell: a number, or nothing. Returns why
// it cannot be set, empty when it was.
std::string setCaseKey(CaseFile& caseFile, const CaseKey& key, std::string_view text, std::string* said = nullptr);

}  // namespace palancola
