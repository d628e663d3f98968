#include "AI/Navigation/NavAgentInterface.h"
