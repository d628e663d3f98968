#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_CorvainBase.generated.h"

class AActor;
class ACorvainCharacter;
class USkeletalMeshComponent;

// The game's pose nodes: they know the character they pose.
USTRUCT()
struct QUILLARK_API FAnimNode_CorvainBase : public FAnimNode_Base
{
	GENERATED_BODY()

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

	bool bInGameWorld = false;
	AActor* CachedOwner = nullptr;
	// CachedOwner when it is a character of the game, else null.
	ACorvainCharacter* CachedCharacter = nullptr;
	USkeletalMeshComponent* CachedMeshComponent = nullptr;
};
