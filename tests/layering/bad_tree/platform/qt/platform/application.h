#pragma once

#include <QApplication>

#include "platform/canvas.h"
