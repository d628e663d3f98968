#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "UObject/WeakObjectPtr.h"

class APlayerCharacter;
class ULevelGenStreamingFocus;

/*
 * Teleports a player once the rooms around the destination are shown, then waits FramesToWait
 * updates and for a floor under the player (frozen meanwhile) before it lets go of the streaming
 * focus and fires its continuation once.
 *
 * Outside a generated map (or without a game state) it teleports on its first update and
 * finishes; a player that is gone finishes it without a teleport. The teleport happens at most
 * once per action.
 */
class QUILLARK_API FEasyTeleportLatentAction : public FPendingLatentAction
{
public:
	FEasyTeleportLatentAction(APlayerCharacter* InPlayer, const FVector& InLocation, const FRotator& InRotation, ULevelGenStreamingFocus* InFocus, const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	TWeakObjectPtr<APlayerCharacter> PlayerCharacter;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	TWeakObjectPtr<ULevelGenStreamingFocus> StreamingFocus;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
	int32 FramesToWait = 3;
	bool bTeleported = false;

private:
	bool IsDone();
	void Teleport();
};
