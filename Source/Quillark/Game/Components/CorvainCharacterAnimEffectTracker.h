#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainCharacterAnimEffectTracker.generated.h"

class ACorvainCharacter;

// One leg the tracker follows: where its socket is, how far it moved since the last tick (a
// distance per tick, not a speed) and whether it is planted.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedCharacterLimb
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	FName SocketName;
	// Height in the actor's space below which the socket counts as grounded.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	float GroundedCheckDistance = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	FVector WorldLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	FVector RelativeLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	FVector WorldVelocity = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	FVector RelativeVelocity = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	bool bIsGrounded = false;
};

// Follows the legs of its character's mesh every tick, so that root-motion movement (against foot
// sliding), the rotation's pivoting and content know which feet are planted.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainCharacterAnimEffectTracker : public UActorComponent
{
	GENERATED_BODY()

public:
	UCorvainCharacterAnimEffectTracker();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Tracking")
	int32 GetNumGroundedLegs() const { return NumGroundedLegs; }
	UFUNCTION(BlueprintPure, Category = "Tracking")
	const TArray<FTrackedCharacterLimb>& GetTrackedLegs() const { return TrackedLegs; }

	UPROPERTY(BlueprintReadOnly, Category = "Tracking")
	ACorvainCharacter* OwnerCharacter = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	TArray<FTrackedCharacterLimb> TrackedLegs;
	// How many of TrackedLegs are grounded now.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Tracking")
	int32 NumGroundedLegs = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tracking")
	bool bDrawDebug = false;

protected:
	UFUNCTION()
	void UpdateTrackedLimbs();
	UFUNCTION()
	void DrawDebugVisuals();
};
