#pragma once

// The latent action base and its response live with the manager.
#include "Engine/LatentActionManager.h"
