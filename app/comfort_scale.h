#pragma once

#include <QPixmap>
#include <QSize>

// The vote scale above the PMV slider: blue (cold) through yellow to red,
// captioned "Cold", "Neutral" and "Hot".
QPixmap ComfortScale(QSize size);
