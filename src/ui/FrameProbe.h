#pragma once

#include <QString>

class QQuickWindow;

namespace deskfish {

// Start-up timing for the bench: with DESKFISH_FRAME_LOG set to a path, every swapped frame of
// the window is appended there as "frame <CLOCK_MONOTONIC ns> <opacity>", where opacity is the
// effective opacity, at that frame's sync, of the item named `watched` (1 when there is none).
// Taken at sync, it belongs to the frame that draws it: read later on the GUI thread it would
// already be the next frame's. Marks ("mark <ns> <name>") tell when other start-up steps ran.
// Without the variable nothing is connected and nothing is written.
class FrameProbe {
public:
    static void attach(QQuickWindow* window, const QString& watched = {});
    static void mark(const char* name);
    static bool enabled();
    // DESKFISH_FRAME_LOG_CONTINUOUS=1 asks for the next frame after every swap, so the log
    // holds the window's frame times with frames drawn back to back. DESKFISH_FRAME_LOG_EXIT=1
    // ends the process right after the first frame that shows the watched item, so a start can
    // be timed as a whole process.
};

}  // namespace deskfish
