// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class QIcon;

// One square PNG picture of an icon, `edge` pixels wide.
struct SizedPng {
    int edge = 0;
    QString path; // a file or a resource
};

// An icon drawn from PNG pictures of several sizes, each read only when a size close to it is
// asked for, and read as PNG outright. Qt's own file icons read every picture when they are made
// and, to find out what a file is, load every image format plugin there is, the SVG one and its
// library among them.
QIcon PngFilesIcon(std::vector<SizedPng> pictures);
