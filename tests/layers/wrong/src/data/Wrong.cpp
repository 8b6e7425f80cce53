// A data file reaching up into the forms: the include check must refuse it.

#include "ui/GameForm.h"
