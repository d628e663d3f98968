#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SafeLocationComponent.generated.h"

// Remembers the last place the player stood safely, to bring the player back there.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USafeLocationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "SafeLocation")
	void SetSafeLocationAndRotation(FVector Location, FRotator Rotation);

	// Puts the owner at the last safe location; nothing before one was stored.
	UFUNCTION(BlueprintCallable, Category = "SafeLocation")
	virtual void ReturnToSafeLocation();

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SafeLocation")
	FVector SafeLocation = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SafeLocation")
	FRotator SafeRotation = FRotator::ZeroRotator;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "SafeLocation")
	bool bHasSafeLocation = false;
};
