#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "PlayerAnimInstance.generated.h"

// The player character's animation instance: besides the character's own update it runs a
// second update after physics, once the frame's movement is final.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	// The post-physics step, called by the player character's secondary tick.
	virtual void SecondaryUpdate(float DeltaSeconds) {}
	// The character came back to life.
	virtual void Revived() {}
};
