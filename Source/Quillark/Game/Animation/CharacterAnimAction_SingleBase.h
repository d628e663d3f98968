#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CharacterAnimAction_Base.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "CharacterAnimAction_SingleBase.generated.h"

// An action that plays one animation, with the control flags the character takes meanwhile and
// the hitbox attacks it activates.
UCLASS(Abstract, BlueprintType)
class QUILLARK_API UCharacterAnimAction_SingleBase : public UCharacterAnimAction_Base
{
	GENERATED_BODY()

public:
	// Copies the request stored under ID; false (OutRequest untouched) without one.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool TryGetHitboxAttackRequest(uint8 ID, FAnimHitboxAttackRequest& OutRequest) const;

	// The earliest activation strictly after Time (the first met on equal times).
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool TryGetNextHitboxAttackRequestAtTime(float Time, FAnimHitboxAttackRequest& OutRequest) const;

	// Keyed by the event id of their marker; built from the animation, names set by designers.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TMap<uint8, FAnimHitboxAttackRequest> HitboxAttackRequests;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	ECharacterControlFlags ControlFlags = ECharacterControlFlags::AllowAll;
};
