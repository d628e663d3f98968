/*
 * Finds out what a node animates by walking from the anim proxy to the mesh component, its owner
 * and its world. Both node base classes call this from their initialisation, so derived nodes can
 * rely on the cached pointers only after calling the base version.
 */
#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"

#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"

void CorvainAnimNode::CacheOwner(const FAnimationInitializeContext& Context, bool& bInGameWorld, AActor*& CachedOwner, ACorvainCharacter*& CachedCharacter,
	USkeletalMeshComponent*& CachedMeshComponent)
{
	// A null at any step carries on down the chain: no proxy means no mesh, owner or character,
	// and pointers from an earlier initialisation are overwritten.
	CachedMeshComponent = Context.AnimInstanceProxy != nullptr ? Context.AnimInstanceProxy->GetSkelMeshComponent() : nullptr;
	CachedOwner = CachedMeshComponent != nullptr ? CachedMeshComponent->GetOwner() : nullptr;
	CachedCharacter = Cast<ACorvainCharacter>(CachedOwner);
	if (const UWorld* World = CachedMeshComponent != nullptr ? CachedMeshComponent->GetWorld() : nullptr)
	{
		// Editor previews (and game previews) pose without play.
		bInGameWorld = World->WorldType == EWorldType::Game || World->WorldType == EWorldType::PIE;
	}
}

void FAnimNode_CorvainSkeletalControlBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_SkeletalControlBase::Initialize_AnyThread(Context);
	CorvainAnimNode::CacheOwner(Context, bInGameWorld, CachedOwner, CachedCharacter, CachedMeshComponent);
}
