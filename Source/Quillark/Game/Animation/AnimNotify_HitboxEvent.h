#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "AnimNotify_HitboxEvent.generated.h"

// Activates or deactivates a hitbox attack of the montage action playing it; activations are
// also cached by the action.
UCLASS()
class QUILLARK_API UAnimNotify_HitboxEvent : public UAnimNotify
{
	GENERATED_BODY()

public:
	virtual FString GetNotifyName() const override;
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	EHitboxEventType EventType = EHitboxEventType::ActivateHitbox;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	uint8 EventID = 0;
};
