#include "LevelSequenceDirector.h"
