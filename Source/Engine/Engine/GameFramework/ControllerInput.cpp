/*
 * Counts requests to ignore input and stops the pawn's movement.
 */
#include "GameFramework/Controller.h"

#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnMovementComponent.h"

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
	// Two requests and one release leave 1, still ignored. The sum is an int, so a release at 0
	// gives -1 and clamps to 0 instead of wrapping to 255.
	IgnoreMoveInput = static_cast<uint8>(FMath::Clamp(IgnoreMoveInput + (bNewMoveInput ? 1 : -1), 0, 255));
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
	IgnoreLookInput = static_cast<uint8>(FMath::Clamp(IgnoreLookInput + (bNewLookInput ? 1 : -1), 0, 255));
}

void AController::ResetIgnoreInputFlags()
{
	ResetIgnoreMoveInput();
	ResetIgnoreLookInput();
}

void AController::StopMovement()
{
	if (Pawn != nullptr)
	{
		if (UPawnMovementComponent* Movement = Pawn->GetMovementComponent())
		{
			Movement->StopActiveMovement();
		}
	}
}
