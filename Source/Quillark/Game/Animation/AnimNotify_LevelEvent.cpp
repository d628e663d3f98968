#include "AnimNotify_LevelEvent.h"

#include "Components/SkeletalMeshComponent.h"
#include "ZRNLevelBlueprintLibrary.h"

FString UAnimNotify_LevelEvent::GetNotifyName() const
{
	return FString::Printf(TEXT("%s"), *EventName.ToString());
}

void UAnimNotify_LevelEvent::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// Whether a level took it does not matter to the animation.
	UZRNLevelBlueprintLibrary::LevelEvent(MeshComp, EventName);
}
