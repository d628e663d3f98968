#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyRotationComponent.generated.h"

class AEnemyBase;
class AEnemyControllerBase;

/**
 * Decides which way its enemy faces. It holds the rotations the controller copies into the enemy's
 * replicated status; the rotation requests and their turning are not here yet, so UpdateRotation
 * leaves the enemy as it is.
 */
UCLASS(ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyRotationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Links the component to its controller and the controller's enemy at possession.
	void RegisterOwner(AEnemyControllerBase* Controller);
	virtual void UpdateRotation(float DeltaTime) {}
	// The aim point of the current rotation requests; false without one.
	void GetCurrentAimRotationTarget(bool& bOutValid, FVector& OutAim) const;

	AEnemyControllerBase* GetOwningController() const { return OwningController; }
	AEnemyBase* GetOwningEnemy() const { return OwningEnemy; }

	// Degrees a second the enemy's root turns at.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	float CharacterRootRotationSpeed = 360.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	TArray<FSourceRotationPair> SourceRotations;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	FRotator TargetRootRotation = FRotator::ZeroRotator;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Rotation")
	FRotator LocomotionTargetRootRotation = FRotator::ZeroRotator;

protected:
	UPROPERTY(Transient)
	AEnemyControllerBase* OwningController = nullptr;
	UPROPERTY(Transient)
	AEnemyBase* OwningEnemy = nullptr;
};
