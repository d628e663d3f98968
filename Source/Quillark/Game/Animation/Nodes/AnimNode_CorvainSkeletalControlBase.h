#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "AnimNode_CorvainSkeletalControlBase.generated.h"

class AActor;
class ACorvainCharacter;
class USkeletalMeshComponent;

namespace CorvainAnimNode
{
	// What a game node learns of what it animates when it initialises: the mesh, its owner, the
	// owner as a character of the game, and whether it runs in play (a game or play-in-editor
	// world; a world it cannot find leaves bInGameWorld as it was).
	QUILLARK_API void CacheOwner(const FAnimationInitializeContext& Context, bool& bInGameWorld, AActor*& CachedOwner, ACorvainCharacter*& CachedCharacter,
		USkeletalMeshComponent*& CachedMeshComponent);
}

// The skeletal controls of the game's characters: they know the character they pose.
USTRUCT()
struct QUILLARK_API FAnimNode_CorvainSkeletalControlBase : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

	bool bInGameWorld = false;
	AActor* CachedOwner = nullptr;
	// CachedOwner when it is a character of the game, else null.
	ACorvainCharacter* CachedCharacter = nullptr;
	USkeletalMeshComponent* CachedMeshComponent = nullptr;
};
