#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "AnimNode_CorvainSkeletalControlBase.generated.h"

class AActor;
class ACorvainCharacter;
class USkeletalMeshComponent;

// What a game node knows of its owner, filled when the node initialises (on the game thread).
struct QUILLARK_API FCorvainAnimNodeOwner
{
	bool bIsGameWorld = false;
	AActor* OwningActor = nullptr;
	// The owning actor when it is a character of the game, else null.
	ACorvainCharacter* OwningCharacter = nullptr;
	USkeletalMeshComponent* OwningComponent = nullptr;

	void Bind(const FAnimationInitializeContext& Context);
};

// The skeletal controls of the game's characters: they know the character they pose.
USTRUCT()
struct QUILLARK_API FAnimNode_CorvainSkeletalControlBase : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

protected:
	FCorvainAnimNodeOwner Owner;
};
