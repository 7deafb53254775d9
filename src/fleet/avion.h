#pragma once
// The aircraft data operations now live in aircraft.h; kept for the
// equipment screen until it includes aircraft.h itself.
#include "aircraft.h"
