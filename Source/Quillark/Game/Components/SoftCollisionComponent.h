#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/SoftCollisionTypes.h"
#include "SoftCollisionComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSoftCollisionForceAppliedSignature, FVector, ForceDirection, float, ForceMagnitude);

/*
 * Soft collision of characters: overlapping characters push each other apart over a few frames
 * instead of blocking hard. Each tick it refreshes its overlaps (UpdateSoftCollisionInstances),
 * hands each to HandleSoftCollision with the frame time clamped to 1/30 s, then calls
 * PostHandleSoftCollision with the real frame time, and announces the frame's total push.
 */
UCLASS(Abstract, ClassGroup = (Corvain))
class QUILLARK_API USoftCollisionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USoftCollisionComponent();
	explicit USoftCollisionComponent(const FObjectInitializer& ObjectInitializer);

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Moves the owner by the force (a velocity) over DeltaTime; counted in this frame's total.
	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	TArray<FSoftCollisionInstance> CollisionInstances;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	FVector TotalForceAppliedThisFrame = FVector::ZeroVector;

	UPROPERTY(BlueprintAssignable)
	FSoftCollisionForceAppliedSignature OnForceApplied;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	ECharacterCollisionCategory CollisionCategory = ECharacterCollisionCategory::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	bool bUseCollisionNormals = false;

	// The longest frame one push step covers.
	static constexpr float MaxPushDeltaTime = 1.f / 30.f;

protected:
	virtual void UpdateSoftCollisionInstances() {}
	virtual void HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime) {}
	virtual void PostHandleSoftCollision(float DeltaTime) {}
};
