#include "ComponentUtil.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

void FComponentUtil::GetChildActors(const AActor* Actor, TArray<AActor*>& Out, bool bRecursive)
{
	Out.Reset();
	if (Actor != nullptr)
	{
		Actor->GetAttachedActors(Out, true, bRecursive);
	}
}

USceneComponent* FComponentUtil::TryFindSceneComponentWithSocket(USceneComponent* Component, FName SocketName)
{
	if (Component == nullptr || SocketName.IsNone())
	{
		return nullptr;
	}
	if (Component->DoesSocketExist(SocketName))
	{
		return Component;
	}
	TArray<USceneComponent*> Below;
	Component->GetChildrenComponents(true, Below);
	for (USceneComponent* Child : Below)
	{
		if (Child != nullptr && Child->DoesSocketExist(SocketName))
		{
			return Child;
		}
	}
	return nullptr;
}
