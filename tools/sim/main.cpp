// deskfish-sim: whole runs without a window, for tuning the game's balance.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Balance.h"
#include "Explain.h"
#include "HeadlessGame.h"
#include "Simulation.h"

namespace {

using namespace deskfish::sim;

constexpr const char* USAGE =
    "usage:\n"
    "  deskfish-sim simulate [--mode easy_7d|normal_15d|hard_30d] [--runs N]\n"
    "                        [--policy random|cautious|slacker|greedy|\n"
    "                         faker|streamer|wellness|diligent|loo|balancer]\n"
    "                        [--qte-win P] [--jobs J]\n"
    "                        [--seed S] [--json] [--resources DIR]\n"
    "  deskfish-sim balance [--modes M,M...] [--runs N] [--work-only-runs N] [--qte-win P]\n"
    "                       [--jobs J] [--seed S] [--baseline DIR] [--json] [--resources DIR]\n"
    "  deskfish-sim explain SAVE.json [--json] [--resources DIR]\n";

// Exit code 2 for every error; the usage only when the command line itself was wrong.
int fail(const std::string& message, bool usage = true) {
    // Errors go to stderr, which leaves stdout to the report, for instance when JSON is piped on.
    // Returning the exit code lets main write return fail(...).
    std::fprintf(stderr, "deskfish-sim: %s\n%s", message.c_str(), usage ? USAGE : "");
    return 2;
}

// Takes the text only if all of it is a number that fits T. "12x" stops before the end, while an
// empty text or an overflow sets ec. from_chars also refuses leading spaces and a plus sign.
template <typename T>
bool parse_number(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parse_double(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod reports an empty text by leaving end at its start, which is also its end, so that
    // case needs its own test. "nan" and "inf" pass here, and the caller's range check has to stop
    // them.
    return !text.empty() && end == text.c_str() + text.size();
}

void print(const std::string& text) {
    // Written as raw bytes, not as a format string, so percent signs in a report come out
    // unchanged.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help that was asked for is a success on stdout; a call without arguments gets the same text
    // on stderr and exit code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(USAGE, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    if (command != "simulate" && command != "explain" && command != "balance")
        return fail("unknown command '" + command + "'");
    // Guards the options that simulate and balance share. Under explain they fall through to the
    // last branch and are refused.
    const bool plays = command != "explain";

    // Options common to the commands are collected in sim, even for balance, and copied over once
    // parsing is done.
    SimulateOptions sim;
    sim.resources = DESKFISH_RESOURCE_DIR;
    BalanceOptions balance;
    // Remember whether the option was given, so that balance can keep its own default instead of
    // taking the one in sim.
    bool runs_given = false, qte_given = false;
    bool json = false;
    std::string save_path;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on, so the loop does not read the value again as an option. It takes whatever
        // comes next: in "--mode --json" the mode is "--json".
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--json") {
            json = true;
        } else if (arg == "--resources") {
            if (!value(v)) return fail("--resources needs a directory");
            sim.resources = v;
        } else if (command == "simulate" && arg == "--mode") {
            if (!value(v)) return fail("--mode needs a value");
            if (!is_mode(v)) return fail("unknown mode '" + v + "'");
            sim.mode = v;
        } else if (plays && arg == "--runs") {
            if (!value(v) || !parse_number(v, sim.runs) || sim.runs < 1)
                return fail("--runs needs a whole number of at least 1");
            runs_given = true;
        } else if (command == "simulate" && arg == "--policy") {
            if (!value(v)) return fail("--policy needs a value");
            const auto policy = parse_policy(v);
            if (!policy) return fail("unknown policy '" + v + "'");
            sim.policy = *policy;
        } else if (plays && arg == "--qte-win") {
            // The range is tested in the positive and then negated because each comparison with
            // NaN is false: this way "nan" is refused, while qte_win < 0 || qte_win > 1 would let
            // it in.
            if (!value(v) || !parse_double(v, sim.qte_win) ||
                !(sim.qte_win >= 0 && sim.qte_win <= 1))
                return fail("--qte-win needs a probability from 0 to 1");
            qte_given = true;
        } else if (plays && arg == "--jobs") {
            if (!value(v) || !parse_number(v, sim.jobs) || sim.jobs < 1 || sim.jobs > 1024)
                return fail("--jobs needs a whole number from 1 to 1024");
        } else if (plays && arg == "--seed") {
            if (!value(v) || !parse_number(v, sim.seed)) return fail("--seed needs a whole number");
        } else if (command == "balance" && arg == "--modes") {
            if (!value(v)) return fail("--modes needs a list of modes");
            // Drops the default modes, and those of an earlier --modes, so the last list given
            // counts.
            balance.modes.clear();
            // For "easy_7d,hard_30d", 16 characters long, the comma at 7 moves start to 8; the
            // next search finds none, min turns npos into 16, and start becomes 17, which ends the
            // loop. The <= lets a trailing comma produce an empty name for is_mode to judge.
            for (std::size_t start = 0; start <= v.size();) {
                const std::size_t comma = std::min(v.find(',', start), v.size());
                const std::string mode = v.substr(start, comma - start);
                if (!is_mode(mode)) return fail("unknown mode '" + mode + "'");
                balance.modes.push_back(mode);
                start = comma + 1;
            }
        } else if (command == "balance" && arg == "--work-only-runs") {
            if (!value(v) || !parse_number(v, balance.work_only_runs) || balance.work_only_runs < 0)
                return fail("--work-only-runs needs a whole number");
        } else if (command == "balance" && arg == "--baseline") {
            if (!value(v)) return fail("--baseline needs a directory");
            balance.baseline = v;
        } else if (command == "explain" && save_path.empty() && !arg.starts_with("--")) {
            save_path = arg;
        } else {
            return fail("unexpected argument '" + arg + "'");
        }
    }

    if (command == "explain") {
        // Checked after the loop because the file may come before or after the options.
        if (save_path.empty()) return fail("explain needs a save file");
        Explanation explanation;
        std::string error;
        if (!explain_file(save_path, sim.resources, explanation, error)) return fail(error, false);
        print(json ? explanation_json(explanation).dump(2) + "\n" : explanation_table(explanation));
        return 0;
    }

    if (command == "balance") {
        // jobs, seed and resources are copied below in any case, so there the defaults of sim win
        // over those of BalanceOptions.
        if (runs_given) balance.runs = sim.runs;
        if (qte_given) balance.qte_win = sim.qte_win;
        balance.jobs = sim.jobs;
        balance.seed = sim.seed;
        balance.resources = sim.resources;
        std::string error;
        const BalanceSet now = play_balance(balance, balance.resources, error);
        BalanceSet before;
        // The second set is played with the same options and seed, only from the other resource
        // directory, and is skipped if the first one failed.
        if (error.empty() && !balance.baseline.empty())
            before = play_balance(balance, balance.baseline, error);
        if (!error.empty()) return fail(error, false);
        // A null pointer tells the report functions that there is nothing to compare with. before
        // is declared outside the if so that the pointer stays valid while they run.
        const BalanceSet* baseline = balance.baseline.empty() ? nullptr : &before;
        print(json ? balance_json(balance, now, baseline).dump(2) + "\n"
                   : balance_markdown(balance, now, baseline));
        return 0;
    }

    std::string error;
    const SimulationReport report = simulate(sim, error);
    if (!error.empty()) return fail(error, false);
    print(json ? report_json(report).dump(2) + "\n" : report_table(report));
    // The report has already been printed, and exit code 1 sets this apart from the errors that
    // end with 2 and no report.
    if (report.failed_runs > 0) {
        std::fprintf(stderr, "deskfish-sim: %lld runs could not be played out (first: %s)\n",
                     report.failed_runs, report.first_failure.c_str());
        return 1;
    }
    return 0;
}
