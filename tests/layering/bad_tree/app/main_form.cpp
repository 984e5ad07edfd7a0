/*
 * Defines the global MainForm pointer, which starts out null.
 */
#include "app/main_form.h"

#include <QApplication>

#include "platform/application.h"
#include "climate/frequency_analysis.h"
#include "tests/support/config_home.h"

TMainForm* MainForm = nullptr;
