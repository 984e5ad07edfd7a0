#include "platform/canvas.h"

#include <QPainter>

#include "platform/application.h"
