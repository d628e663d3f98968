#include "ActorControllerComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

void UActorControllerComponent::ModifyVisibilityByTag(FName Tag, bool bVisible)
{
	const bool bWasHidden = IsHiddenByTags();
	if (bVisible)
	{
		HiddenByTags.Remove(Tag);
	}
	else
	{
		HiddenByTags.AddUnique(Tag);
	}
	const bool bHidden = IsHiddenByTags();
	USceneComponent* Root = GetOwner() != nullptr ? GetOwner()->GetRootComponent() : nullptr;
	if (bHidden != bWasHidden && Root != nullptr)
	{
		Root->SetVisibility(!bHidden, true);
	}
}
