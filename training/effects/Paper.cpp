// Paper is plain data; Confetti moves and draws it.
#include "training/effects/Paper.h"
