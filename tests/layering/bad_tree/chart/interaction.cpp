#include "chart/psych_chart.h"

#include "../app/main_form.h"
#include <app/main_form.h>
#include "App/Main_Form.h"
#include "platform/application.h"
#include "Platform/Application.h"
#include "climate/frequency_analysis.h"
