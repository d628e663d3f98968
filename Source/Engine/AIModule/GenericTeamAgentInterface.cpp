#include "GenericTeamAgentInterface.h"
