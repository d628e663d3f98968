#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainCharacterAnimEffectTracker.generated.h"

// One leg the tracker follows; a grounded leg keeps WorldLocation where it was planted.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedCharacterLimb
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	FName SocketName;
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

// Tracks the effects a character's animations started, and the legs it stands on.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainCharacterAnimEffectTracker : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tracking")
	TArray<FTrackedCharacterLimb> TrackedLegs;
	// How many of TrackedLegs are grounded now.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Tracking")
	int32 NumGroundedLegs = 0;
};
