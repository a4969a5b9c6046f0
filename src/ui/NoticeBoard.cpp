#include "NoticeBoard.h"

namespace deskfish {

NoticeBoard::NoticeBoard(QObject* parent) : QObject(parent) {
    _timer.setSingleShot(true);
    _timer.setInterval(SHOWN_MS);
    connect(&_timer, &QTimer::timeout, this, &NoticeBoard::dismiss);
}

void NoticeBoard::post(const QString& line) {
    if (line.isEmpty() || _lines.contains(line)) return;
    _lines.append(line);
    while (_lines.size() > MAX_LINES) _lines.removeFirst();
    _timer.start();  // a new line gets its full time to be read
    emit changed();
}

void NoticeBoard::dismiss() {
    _timer.stop();
    if (_lines.isEmpty()) return;
    _lines.clear();
    emit changed();
}

}  // namespace deskfish
