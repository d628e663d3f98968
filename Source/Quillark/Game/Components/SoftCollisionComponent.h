#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/SoftCollisionTypes.h"
#include "WorldCollision.h"
#include "SoftCollisionComponent.generated.h"

class ISoftCollisionActor;
class UClass;
class UPrimitiveComponent;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSoftCollisionForceAppliedSignature, FVector, ForceDirection, float, ForceMagnitude);

/*
 * Soft collision of characters: overlapping characters push each other apart over a few frames
 * instead of blocking hard. The contacts are the other soft-collision actors whose shapes (their
 * ISoftCollisionActor primitive) overlap the owner's. Each tick it refreshes its overlaps (UpdateSoftCollisionInstances),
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
	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime);

	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	ECharacterCollisionCategory GetCollisionCategory() const { return CollisionCategory; }
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	FVector GetForceAppliedThisFrame() const { return TotalForceAppliedThisFrame; }
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	const TArray<FSoftCollisionInstance>& GetSoftCollisionInstances() const { return CollisionInstances; }
	// The owner's soft-collision shape; none unless the owner is live and takes part.
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	UPrimitiveComponent* GetPrimitiveComponent() const;
	// Where the owner pushes OtherActor away from: its own point when it names one, else its root's location.
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	FVector GetSoftCollisionPushOrigin(AActor* OtherActor) const;
	// Takes part now: a category, a live shape, and an owner that says its collision counts.
	UFUNCTION(BlueprintPure, Category = "SoftCollision")
	bool IsCollisionValid() const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	TArray<FSoftCollisionInstance> CollisionInstances;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SoftCollision")
	FVector TotalForceAppliedThisFrame = FVector::ZeroVector;

	UPROPERTY(BlueprintAssignable)
	FSoftCollisionForceAppliedSignature OnForceApplied;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	ECharacterCollisionCategory CollisionCategory = ECharacterCollisionCategory::None;

	// A contact found by a sweep that knows its depth pushes along the sweep's normal by that depth.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCollision")
	bool bUseCollisionNormals = true;

	// The longest frame one push step covers.
	static constexpr float MaxPushDeltaTime = 1.f / 30.f;

protected:
	// This frame's contacts: one per overlapping soft-collision actor that takes part.
	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	virtual void UpdateSoftCollisionInstances();
	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	virtual void HandleSoftCollision(const FSoftCollisionInstance& Instance, float DeltaTime) {}
	UFUNCTION(BlueprintCallable, Category = "SoftCollision")
	virtual void PostHandleSoftCollision(float DeltaTime) {}

private:
	// What the owner's class answers of the interface: whether it implements it, and the owner's
	// native events where nothing overrides them (else null, and the reflected events are called).
	struct FOwnerEvents
	{
		const AActor* Owner = nullptr;
		const UClass* Class = nullptr;
		uint32 DispatchVersion = 0;
		bool bImplements = false;
		const ISoftCollisionActor* Native = nullptr;
	};
	// Remembered while the owner, its class and the dispatch version hold, on the game thread: a
	// crowd asks them of every contact's both sides several times a frame.
	FOwnerEvents GetOwnerEvents(const AActor* Owner) const;
	FOwnerEvents AskOwnerEvents(const AActor* Owner) const;

	// The owner's shape when the collision is valid, else none: each of the owner's answers asked once.
	UPrimitiveComponent* GetValidPrimitive() const;
	// The owner's side of this frame's contacts: its valid shape and that shape's collision shape.
	struct FOwnSide
	{
		const UPrimitiveComponent& Primitive;
		FCollisionShape Shape;
	};
	void ConsiderContact(const FOwnSide& Own, UPrimitiveComponent* Component, const FHitResult* Sweep);
	void AddContact(USoftCollisionComponent& Other, const FOwnSide& Own, const UPrimitiveComponent& OtherPrimitive, const FHitResult* Sweep);

	// The last look-up's overlaps, kept so that a frame's allocates nothing.
	TArray<FOverlapResult> FoundOverlaps;
	mutable FOwnerEvents OwnerEvents;
};
