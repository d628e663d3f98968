#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ConsumableComponent.generated.h"

class UConsumableComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FConsumableFinishedSignature, UConsumableComponent*, Consumable);

// What makes a pocket item consumable: whether it can be used now, its use, and the end of it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UConsumableComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Consumable")
	bool CanBeConsumed() const { return bCanBeConsumed && !bIsConsuming; }
	// Records the use and starts consuming.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	void SendConsumableUsedAnalytics();
	// The use is over: told to whoever waits for it.
	UFUNCTION(BlueprintCallable, Category = "Consumable")
	void FinishConsume();
	bool IsConsuming() const { return bIsConsuming; }
	int32 GetUseCount() const { return UseCount; }

	UPROPERTY(BlueprintAssignable, Category = "Consumable")
	FConsumableFinishedSignature OnConsumeFinished;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Consumable")
	bool bCanBeConsumed = true;

	// A consuming use has started.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Consumable")
	bool bConsumed = false;

	// The consume moment has happened.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Consumable")
	bool bTriggered = false;

private:
	bool bIsConsuming = false;
	int32 UseCount = 0;
};
