#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "EnemyAnimInstance.generated.h"

class AEnemyBase;

// An enemy's animation: it knows its enemy and tells content on which side of the body a hit landed.
UCLASS(Blueprintable, Transient)
class QUILLARK_API UEnemyAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual void RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent) override;

	// Whether ImpactPoint lies on the enemy's right, by the root's facing.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool WasHitOnRightHalfOfBody(FVector ImpactPoint) const;
	// Whether ImpactPoint lies right of the root along ForwardRotation's right vector; a point on
	// the forward axis is not.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool WasHitOnRightHalfOfBodyAtRot(FVector ImpactPoint, FRotator ForwardRotation) const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	AEnemyBase* EnemyCharacter = nullptr;

private:
	bool HasLiveEnemy() const;
};
