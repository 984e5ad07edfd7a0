#pragma once

#include <QImage>

#include "platform/application.h"
#include "platform/canvas.h"
