#pragma once

#include <string>
#include <vector>

#include "HeadlessGame.h"

namespace deskfish::sim {

// Players with a plan: each aims at one way of finishing a run and picks its card by rules a
// careful human would follow, not by the card's numbers alone.
//  faker    - fakes work most turns, covers with real work when the boss grows curious
//  streamer - lives on the phone and videos, breaks every streak and cleans up before the end
//  wellness - slacks gently for health, mood and calm, never lets suspicion climb
//  diligent - works most turns and slacks only to recover, buying comfort in the evening
//  loo      - spends every other turn in the toilet, chatting in between
//  balancer - takes the card that best mends whichever stat is nearest its danger line
// True for the styles that pick by their own rules; the balancer picks by style_score.
bool is_style_policy(Policy policy);

// The offered action the style takes now; `offered` is never empty.
std::string style_pick(Policy policy, const GameState& state,
                       const std::vector<std::string>& offered);

// How the style values a shop item or weekend plan with these stat changes.
double style_score(Policy policy, const GameState& state, const Effects& effects);

}  // namespace deskfish::sim
