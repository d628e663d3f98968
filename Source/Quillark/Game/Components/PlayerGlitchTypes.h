#pragma once

#include "CoreMinimal.h"
#include "PlayerGlitchTypes.generated.h"

// How a player is shown: normal, or glitched out (a posed proxy in its place), with or without
// the indicator colours. Unchanged leaves the state as it is.
UENUM(BlueprintType)
enum class EPlayerGlitchState : uint8
{
	Unchanged = 0,
	Normal = 1,
	GlitchedOut = 2,
	GlitchedOutWithIndicatorVisible = 3,
};

// Who sees a glitch state: the machine owning the player, every other machine, both, or only
// this machine (never replicated).
UENUM(BlueprintType)
enum class EPlayerGlitchTarget : uint8
{
	Local = 0,
	Remote = 1,
	LocalAndRemote = 2,
	NonReplicated = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerGlitchStateSignature, EPlayerGlitchState, NewState);
