/*
 * Defines one static integer, which starts at 0.
 */
#include "placeholders/PlaceholderCatalogues.h"

int PlaceholderCatalogues::AUTOTILE_ST = 0;
