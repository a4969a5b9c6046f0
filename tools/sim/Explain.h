#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "rules/Json.h"

namespace deskfish::sim {

struct ActionChance {
    std::string action;
    double boss_chance = 0;  // after the action's own effects, before its random events
};

struct OfferShare {
    std::string action;
    double share = 0;  // of the sampled option draws that offered it
};

struct Explanation {
    std::string mode;
    int day = 0;
    int hour = 0;
    std::string ending_id, ending_title, ending_rarity;
    std::vector<ActionChance> chances;
    std::vector<OfferShare> offers;
    int offer_samples = 0;
    std::vector<std::string> pending_achievements;
    std::vector<std::string> load_warnings;
};

// Reads a run save (or a bare run state in its map form) from `path` and explains it.
// False with `error` set for an unreadable file, bad JSON, or a document that is no run.
bool explain_file(const std::filesystem::path& path, const std::filesystem::path& resources,
                  Explanation& out, std::string& error);

std::string explanation_table(const Explanation& e);
Json explanation_json(const Explanation& e);

}  // namespace deskfish::sim
