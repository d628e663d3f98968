#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"

#include "Animation/AnimInstanceProxy.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"

void FCorvainAnimNodeOwner::Bind(const FAnimationInitializeContext& Context)
{
	OwningComponent = Context.AnimInstanceProxy != nullptr ? Context.AnimInstanceProxy->GetSkelMeshComponent() : nullptr;
	OwningActor = OwningComponent != nullptr ? OwningComponent->GetOwner() : nullptr;
	OwningCharacter = Cast<ACorvainCharacter>(OwningActor);
	if (const UWorld* World = OwningComponent != nullptr ? OwningComponent->GetWorld() : nullptr)
	{
		bIsGameWorld = World->IsGameWorld();
	}
}

void FAnimNode_CorvainSkeletalControlBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_SkeletalControlBase::Initialize_AnyThread(Context);
	Owner.Bind(Context);
}
