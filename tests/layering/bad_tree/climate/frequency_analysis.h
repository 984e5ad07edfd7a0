/*
 * Names TMainForm through a forward declaration, enough for declaring a pointer.
 */
#pragma once

#include "chart/psych_chart.h"

class TMainForm;
extern TMainForm* MainForm;
extern int MainFormCount;
