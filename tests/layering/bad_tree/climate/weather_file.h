#pragma once

#include "climate/frequency_analysis.h"
#include "platform/canvas.h"
