// LoggerBridge: everything the program does to Torvel's windows.
#pragma once

#include "logger/logger_commands.h"
#include "logger/logger_contest.h"
#include "logger/logger_fields.h"
#include "logger/logger_walk.h"
