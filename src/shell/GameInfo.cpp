/*
 * Gives name and version as one literal, separate from GameInfo::VERSION.
 */
#include "shell/GameInfo.h"

const char* GameInfo::versionLine() { return "Quorveld 1.1.5"; }
