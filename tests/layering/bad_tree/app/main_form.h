/*
 * Declares an empty QWidget subclass and a global pointer to it.
 */
#pragma once

#include <QWidget>

#include "chart/psych_chart.h"

class TMainForm : public QWidget {};

extern TMainForm* MainForm;
