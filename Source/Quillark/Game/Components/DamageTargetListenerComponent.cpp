#include "Game/Components/DamageTargetListenerComponent.h"
