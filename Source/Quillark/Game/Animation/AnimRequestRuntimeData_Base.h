#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimRequestRuntimeData_Base.generated.h"

// The parameters of a character's latest request of one runtime data class. The messaging
// component keeps one object per class, replicated as its subobject, so a client can tell by
// TiedRequestID whether the parameters of the request it was told about have arrived.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestRuntimeData_Base : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	FString ToString() const;
	virtual FString ToString_Implementation() const { return FString(); }

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool IsSupportedForNetworking() const override { return true; }

	// The RequestID of the request whose parameters this holds.
	UPROPERTY(Replicated, Transient)
	int32 TiedRequestID = -1;
};
