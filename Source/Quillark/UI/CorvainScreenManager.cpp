/*
 * Chooses between a real pause in single play and disabled pawn input in co-op.
 */
#include "UI/CorvainScreenManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "GameFramework/Pawn.h"

void UCorvainScreenManager::ApplyGameParameters(bool bAllowGamePause, bool bAllowAudioPause, bool bSetInputMode, bool bShowMouseCursor)
{
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(this);
	// The flag keeps the pawn looked up after co-op ends, so input taken away there can still be
	// given back.
	APawn* Pawn = bMultiplayer || bInputDisabledForPause ? UCorvainGameplayStatics::GetLocalPlayerPawn(this, 0) : nullptr;
	if (Pawn != nullptr)
	{
		if (IsGamePaused())
		{
			Pawn->DisableInput(nullptr);
			bInputDisabledForPause = true;
		}
		else
		{
			Pawn->EnableInput(nullptr);
			bInputDisabledForPause = false;
		}
	}
	Super::ApplyGameParameters(!bMultiplayer, !bMultiplayer, true, true);
}
