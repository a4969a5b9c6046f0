// deskfish-assetgen: renders the game's pictures and sounds into a resource directory.
//
//   deskfish-assetgen --out DIR [--only PREFIX] [--jobs N]
//   deskfish-assetgen --sheets DIR --out RESOURCES     contact sheets of the pictures, for review
//
// Every file is made from the tables in this tool, so the same build gives the same bytes.

#include "ContactSheet.h"
#include "Job.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

using assetgen::Job;

// Turns the command line into one of two kinds of run. With --sheets it builds contact sheets from
// the pictures under --out and returns before any job is gathered. Otherwise it collects the jobs
// of four lists, filters them by path and maps run() over them on the global thread pool. Each job
// goes to the image or the byte writer, both built on QSaveFile, so a failed write leaves an
// earlier file as it was. Workers report through an atomic failure count, which decides the exit
// code.
bool write_bytes(const QString& file, const QByteArray& data) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(data);
    // QSaveFile remembers a write error and makes commit() fail, so this result covers the write
    // above as well.
    return out.commit();
}

bool write_image(const QString& file, const QImage& image) {
    if (image.isNull()) return false;
    // The suffix names the encoder: "deskfish_16.png" gives "png". A suffix Qt has no writer for
    // ends in the error branch below.
    const QByteArray format = QFileInfo(file).suffix().toLatin1();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&out, format);
    if (format == "webp") writer.setQuality(88);
    // PNG without any text chunks keeps the bytes stable.
    if (!writer.write(image)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", qPrintable(file), qPrintable(writer.errorString()));
        // Leaving without commit() drops the temporary file, so no half-written picture appears
        // under the final name.
        return false;
    }
    return out.commit();
}

bool run(const Job& job, const QDir& root) {
    const QString file = root.filePath(job.path);
    // mkpath() also succeeds when the directory exists, so jobs that share a folder can each call
    // it.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    // A job with an image callable never has its bytes looked at. One with neither callable yields
    // empty data, which counts as a failure and writes no file.
    if (job.image) return write_image(file, job.image());
    const QByteArray data = job.bytes ? job.bytes() : QByteArray();
    return !data.isEmpty() && write_bytes(file, data);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is read when QGuiApplication is constructed, so this has to come first.
    // Offscreen lets the tool run without a display, and a value already set by the caller is
    // kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Renders Deskfish's art and sounds.");
    cli.addHelpOption();
    cli.addOption({"out", "Resource directory to write into.", "dir"});
    cli.addOption({"only", "Make only the files whose path starts with this.", "prefix"});
    cli.addOption({"jobs", "Render with at most this many threads.", "n"});
    cli.addOption({"sheets", "Write contact sheets of the pictures in --out into this directory.", "dir"});
    // Prints the help or an option error and exits by itself, so the code below sees only
    // well-formed options.
    cli.process(app);
    if (!cli.isSet("out")) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    if (cli.isSet("sheets")) {
        struct Sheet {
            const char* folder;
            int width;
            const char* name;
        };
        bool ok = true;
        for (const Sheet& s : {Sheet{"assets/achievement_art/popup", 160, "achievements.png"},
                               Sheet{"assets/achievement_art/card", 248, "achievements_card.png"},
                               Sheet{"assets/achievement_art/tile", 143, "achievements_tile.png"},
                               Sheet{"assets/ending_art", 200, "endings.png"},
                               Sheet{"assets/ending_art/card", 200, "endings_card.png"},
                               Sheet{"assets/ending_art/tile", 143, "endings_tile.png"},
                               Sheet{"assets/ui/background", 300, "backgrounds.png"},
                               Sheet{"assets/ui/qte", 200, "minigames.png"},
                               Sheet{"assets/ui/cards/weekend", 420, "weekend.png"},
                               Sheet{"assets/icons", 128, "icons.png"}}) {
            const QString out = QDir(cli.value("sheets")).filePath(QString::fromLatin1(s.name));
            const bool made = assetgen::contact_sheet(cli.value("out"), QString::fromLatin1(s.folder), s.width, out);
            std::printf("assetgen: %s %s\n", made ? "wrote" : "no pictures for", qPrintable(out));
            // The sheet is made before the results are combined, so one failure does not keep the
            // remaining sheets from being tried.
            ok = ok && made;
        }
        return ok ? 0 : 1;
    }
    // This only warns: the run goes on and can still exit with 0.
    if (QFontDatabase::families().filter(QStringLiteral("Noto Color Emoji")).isEmpty())
        std::fprintf(stderr, "assetgen: warning: Noto Color Emoji is not installed; motifs will be blank\n");

    assetgen::Jobs jobs;
    // The filter is a plain prefix test on the relative path; "assets/icons" keeps the eight icon
    // jobs from ui_jobs(), for instance. Nothing has been rendered yet, so jobs left out cost next
    // to nothing.
    for (auto&& part : {assetgen::achievement_jobs(), assetgen::ending_jobs(), assetgen::ui_jobs(),
                        assetgen::sound_jobs()})
        for (const Job& j : part)
            if (!cli.isSet("only") || j.path.startsWith(cli.value("only"))) jobs.push_back(j);

    // toInt() gives 0 for text that is not a number, and the max raises that, like 0 or a negative
    // count, to one thread.
    if (cli.isSet("jobs")) QThreadPool::globalInstance()->setMaxThreadCount(std::max(1, cli.value("jobs").toInt()));
    const QDir root(cli.value("out"));
    std::atomic<int> failed{0};
    // The call returns only once every job has finished, so the lambda may hold references to
    // these locals and the count read below is final.
    QtConcurrent::blockingMap(jobs, [&](const Job& job) {
        if (!run(job, root)) {
            std::fprintf(stderr, "assetgen: could not write %s\n", qPrintable(job.path));
            ++failed;
        }
    });
    // If the prefix matches no job, this reports 0 files and the exit code is still 0.
    std::printf("assetgen: %d files in %s, %d failed\n", int(jobs.size()) - failed.load(),
                qPrintable(root.absolutePath()), failed.load());
    return failed.load() == 0 ? 0 : 1;
}
