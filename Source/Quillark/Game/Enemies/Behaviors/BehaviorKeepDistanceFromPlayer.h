#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorKeepDistanceFromPlayer.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorKeepDistanceFromPlayerSettings
{
	GENERATED_BODY()

	// Content's; distances are always horizontal.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bUseDistanceXY = false;
	// The distance band around the target.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MinPreferredDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MaxPreferredDistance = 0.f;
	// Speed towards the band, also the controller's moving speed.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MovementSpeed = 0.f;
	// Speed of the circling.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float StrafeSpeed = 0.f;
	// The controller's acceleration and the rate the velocity follows its wish at.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float Acceleration = 0.f;
	// Circling stops once the enemy is this far into the player's view (view dot).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float TargetDotToPlayerFront = 0.f;
	// The preferred spacing to other enemies is drawn from this range (content's; nothing reads it).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MinPreferredDistanceFromEnemies = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MaxPreferredDistanceFromEnemies = 0.f;
	// The strafing priority drawn at each entry: at 0.5 or more circling wins over the radial move.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MinStrafingPriority = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float MaxStrafingPriority = 0.f;
};

/**
 * Holds the enemy in a distance band around its target and circles it, preferring to circle into
 * the target player's view, by steering the enemy's movement velocity directly; it stops circling
 * once in front of the player, and says through the wolfpack state whether it is still moving.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorKeepDistanceFromPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float RadialFactorPerUnit = 0.015f;
	static constexpr float FrontWeightPerDot = 20.f;
	static constexpr float PathTolerance = 5.f;

	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;

	float GetStrafingPriority() const { return StrafingPriority; }
	FVector GetEnemyVelocity() const { return EnemyVelocity; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	FBehaviorKeepDistanceFromPlayerSettings BehaviorSettings;

private:
	AActor* GetKeptTarget() const;
	void UpdateSpacing(float DeltaTime);
	// The circling direction D x Up, turned towards the point in front of a player target.
	FVector GetCirclingDirection(const FVector& EnemyLocation, const FVector& Direction, const AActor* Target, const FVector& TargetLocation) const;
	// The strafe weight h; zeroes the circling while the enemy is in front of the player.
	float GetStrafeWeight(const AActor* Target, FVector& InOutCircling) const;
	bool IsFree(const FVector& EnemyLocation, const FVector& Direction) const;

	UPROPERTY(Transient)
	float CirclingDirectionMultiplier = 0.f;
	UPROPERTY(Transient)
	float CirclingDirectionResetTimer = -1.f;
	UPROPERTY(Transient)
	float StrafingPriority = 0.125f;
	UPROPERTY(Transient)
	FVector EnemyVelocity = FVector::ZeroVector;
	UPROPERTY(Transient)
	float PreferredDistanceFromEnemies = 400.f;
	UPROPERTY(Transient)
	float PreferredDistanceFromEnemiesUpdateTimer = 0.f;
	UPROPERTY(Transient)
	AEnemyBase* CurrentClosestEnemy = nullptr;
};
