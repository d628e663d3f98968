#pragma once

#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "EnemyAnimInstance.generated.h"

class AEnemyBase;
class APlayerCharacter;

// An enemy's animation: it knows its enemy, tells content on which side of the body a hit
// landed, weakens hit reactions with the camera's distance and lets unseen, far enemies skip
// their bone updates.
UCLASS(Blueprintable, Transient)
class QUILLARK_API UEnemyAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual void RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent) override;
	// Full animation while a request plays or a cinematic shows a "CinematicEnemy"; montages only
	// while drawn lately or near the camera; else AnimTickWhenOptimized.
	virtual void EvaluateOptimization() override;

	// Whether ImpactPoint lies on the enemy's right, by the root's facing.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool WasHitOnRightHalfOfBody(FVector ImpactPoint) const;
	// Whether ImpactPoint lies right of the root along ForwardRotation's right vector; a point on
	// the forward axis is not.
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool WasHitOnRightHalfOfBodyAtRot(FVector ImpactPoint, FRotator ForwardRotation) const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	AEnemyBase* EnemyCharacter = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, VisibleAnywhere, Category = "Animation")
	float HitReactionIntensity = 1.f;
	// Intensity at the near and the far end of the distance range.
	UPROPERTY(EditAnywhere, Category = "Animation")
	FMinMaxFloat HitReactionIntensity_ValueRange{0.f, 1.f};
	// Camera distances mapped onto the value range (the ends may be given either way round).
	UPROPERTY(EditAnywhere, Category = "Animation")
	FMinMaxFloat HitReactionIntensity_DistanceRange{0.f, 5000.f};
	// The option of far enemies nobody sees.
	UPROPERTY(EditAnywhere, Category = "Animation")
	EVisibilityBasedAnimTickOption AnimTickWhenOptimized = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
	// Within this camera distance an unseen enemy still ticks its montages.
	UPROPERTY(EditAnywhere, Category = "Animation")
	float MinDistanceToOptimize = 600.f;

protected:
	// Intensity by the local player's camera distance, 1 without a player or an enemy.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void CalculateHitReactionIntensity();

private:
	bool HasLiveEnemy() const;
	// The local player's camera, false without a live player or enemy.
	bool GetLocalCamera(const APlayerCharacter*& OutPlayer, FVector& OutCamera) const;
	EVisibilityBasedAnimTickOption ChooseTickOption() const;
};
