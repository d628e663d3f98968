#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "SimpleAttributeComponent.generated.h"

class USimpleAttributeComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSimpleAttributeEventSignature, USimpleAttributeComponent*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSimpleAttributeChangedSignature, USimpleAttributeComponent*, Attribute, float, OldValue);

// One change the host made, for the other machines to replay in order: a sequence number, the
// kind of change (0: a new value, 2: consumed) and the value.
USTRUCT(BlueprintType)
struct QUILLARK_API FSimpleAttributeValueUpdate
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Sequence = 0;
	UPROPERTY()
	uint8 Kind = 0;
	UPROPERTY()
	float Value = 0.f;
};

// A plain number of the player's build with a maximum, such as the maximum-health upgrades.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USimpleAttributeComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Changes the other machines replay; the oldest is written over.
	static constexpr int32 UpdateRingSize = 8;

	USimpleAttributeComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Stores the value; a change of more than 0.0001 is recorded and broadcast, and reaching the
	// maximum exactly is announced after it.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void SetValue(float NewValue);
	// The value moved by Delta within 0 and the maximum; nothing while inactive.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void ModifyValue(float Delta);
	// Down to 0 (or a negative maximum); nothing while inactive.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void EmptyValue();
	// The steps taken pay out: recorded, announced, and the value back to 0 without a change
	// broadcast (the count starts over).
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void Consume();
	// A new maximum, announced by OnMaxChanged when it differs; the value is left as it is.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void SetMaxValue(float NewMaxValue);

	const TArray<FSimpleAttributeValueUpdate>& GetUpdates() const { return Updates; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Attribute")
	float Value = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Attribute")
	float MaxValue = 0.f;

	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeChangedSignature OnChanged;
	// Broadcast when the value reaches its maximum.
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeEventSignature OnMaxReached;
	// Broadcast when the owner takes one step of the attribute (a maximum-health upgrade used).
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeEventSignature OnConsumed;
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeEventSignature OnMaxChanged;

private:
	// Host only: written at the ring's position, which then moves on.
	void RecordUpdate(uint8 Kind, float NewValue);

	UPROPERTY(Replicated)
	TArray<FSimpleAttributeValueUpdate> Updates;
	int32 UpdateWriteIndex = 0;
	int32 NextSequence = 0;
};
