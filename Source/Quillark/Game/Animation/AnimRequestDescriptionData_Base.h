#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimRequestDescriptionData_Base.generated.h"

// Content's description of an animation request, and the request's identity: requests made from
// one description are one request to the queue.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_Base : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	FString ToString() const;
	virtual FString ToString_Implementation() const { return FString(); }

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool IsSupportedForNetworking() const override { return true; }

	// Queued on the authority and replicated; an untracked request plays at once, here only.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bIsTracked = true;

	// Dropped, with RequestDeclined, whenever another request starts while it waits.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bCanBeDeclined = true;

	// Kept for content; the request layer neither sets nor reads it.
	UPROPERTY(BlueprintReadWrite, Replicated, Transient, Category = "Animation")
	UObject* Owner = nullptr;
};
