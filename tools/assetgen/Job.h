#pragma once

// One file of the resource directory and how to make it.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace assetgen {

struct Job {
    QString path;                         // relative to the resource directory
    std::function<QImage()> image;        // pictures: saved by the suffix of `path`
    std::function<QByteArray()> bytes;    // everything else: written as is; empty means failure
};

using Jobs = std::vector<Job>;

Jobs achievement_jobs();
Jobs ending_jobs();
Jobs ui_jobs();
Jobs sound_jobs();

}  // namespace assetgen
