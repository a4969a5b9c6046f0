/*
 * Supplies empty job lists; it cannot be linked together with Sounds.cpp, which also defines
 * sound_jobs.
 */
#include "Job.h"
namespace assetgen {

Jobs ui_jobs() { return {}; }
Jobs sound_jobs() { return {}; }
}
