#pragma once

// The records the player character keeps of each topic it is told by, one struct a topic, held
// as private members of the character and read by its friend step structs.

#include "Game/Player/PlayerAutoPilotState.h"
#include "Game/Player/PlayerCustomDepthState.h"
#include "Game/Player/PlayerDowningState.h"
#include "Game/Player/PlayerFlowState.h"
#include "Game/Player/PlayerJumpState.h"
#include "Kismet/KismetMathLibrary.h"
#include "Game/Player/PlayerMoveHookState.h"
#include "Game/Player/PlayerMoveTrustState.h"
#include "Game/Player/PlayerRoomState.h"
#include "Game/Player/PlayerRotationState.h"
#include "Game/Player/PlayerStickState.h"
#include "Game/Player/PlayerTeleportState.h"
#include "Game/Player/PlayerTagWatchState.h"
#include "Game/Player/PlayerTriggerRouting.h"
#include "Game/Player/PlayerViewState.h"
