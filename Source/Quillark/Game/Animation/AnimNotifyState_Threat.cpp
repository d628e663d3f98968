/*
 * Starts a timed threat on the mesh's owner when the window opens. No end handler exists, because
 * the duration given at the start already covers the window.
 */
#include "Game/Animation/AnimNotifyState_Threat.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Enemies/ThreatComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// The threat outlasts its window by this much.
	constexpr float ThreatTailSeconds = 0.1f;
}

void UAnimNotifyState_Threat::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration);
	const AActor* Owner = MeshComp != nullptr ? MeshComp->GetOwner() : nullptr;
	CachedThreatComponent = Owner != nullptr ? Owner->FindComponentByClass<UThreatComponent>() : nullptr;
	if (CachedThreatComponent != nullptr)
	{
		// A window of 0.5 s starts a threat of 0.6 s.
		CachedThreatComponent->StartThreat(ThreatType, ThreatLevel, TotalDuration + ThreatTailSeconds);
	}
}
