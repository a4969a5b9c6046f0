#include "ScreenReader.h"

#include <QAccessible>
#include <QStringList>

namespace deskfish {

ScreenReader::ScreenReader(QObject* parent) : QObject(parent) {}

void ScreenReader::set_live_region(QQuickItem* item) {
    if (_region == item) return;
    _region = item;
    emit liveRegionChanged();
}

void ScreenReader::announce(const QString& text) {
    // Labels carry word joiners that keep their last characters on one line; a reader has no
    // lines to keep, so they go.
    QStringList lines = QString(text).remove(QChar(0x2060)).split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    // One line after another, a full stop between them where a line does not end a sentence
    // already ("……后面。。 " read as a stutter).
    QString line;
    for (const QString& part : lines) {
        if (!line.isEmpty())
            line += QStringLiteral("。！？…").contains(line.back()) ? QStringLiteral(" ") : QStringLiteral("。 ");
        line += part;
    }
    if (line.isEmpty()) return;
    _last = line;
    if (_region) {
        _region->setProperty("text", line);
        // The name change alone is read only where the focus is; the alert is read anywhere.
        QAccessibleEvent alert(_region, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    emit announced(line);
}

}  // namespace deskfish
