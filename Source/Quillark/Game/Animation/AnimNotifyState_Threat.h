#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Game/Enemies/ThreatTypes.h"
#include "AnimNotifyState_Threat.generated.h"

class UThreatComponent;

// Its window announces an attack: the owner's threat component starts a threat lasting the
// window and a tenth of a second more, so the warning does not drop a frame before the hit.
UCLASS(EditInlineNew)
class QUILLARK_API UAnimNotifyState_Threat : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	EThreatType ThreatType = EThreatType::MELEE;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	EThreatLevel ThreatLevel = EThreatLevel::HIGH;
	// Content's; the window's own length decides the threat's.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Threat")
	float Duration = 0.f;

	UPROPERTY(Transient)
	UThreatComponent* CachedThreatComponent = nullptr;
};
