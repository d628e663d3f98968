#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "SimpleAttributeComponent.generated.h"

class USimpleAttributeComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSimpleAttributeChanged, USimpleAttributeComponent*, Attribute, float, OldValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSimpleAttributeNotify, USimpleAttributeComponent*, Attribute);

// One change the host made, for the other machines to replay in order.
USTRUCT(BlueprintType)
struct QUILLARK_API FSimpleAttributeValueUpdate
{
	GENERATED_BODY()

	// 1 for the first record, then consecutive.
	UPROPERTY()
	uint32 SequenceNumber = 0;
	// 0 the value set, 1 the maximum set, 2 consumed.
	UPROPERTY()
	uint8 UpdateType = 0;
	// The new value or maximum; 0 when consumed.
	UPROPERTY()
	float Value = 0.f;
};

/*
 * A plain number of the player's build with a maximum, such as the maximum-health upgrades. The
 * value itself does not replicate: the host records each change in a ring of ten numbered
 * records, and the other machines replay those they have not applied, so that their
 * notifications come in the host's order.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USimpleAttributeComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	static constexpr int32 UpdateRingSize = 10;

	USimpleAttributeComponent();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(BlueprintPure, Category = "Attribute")
	float GetValue() const { return Value; }
	UFUNCTION(BlueprintPure, Category = "Attribute")
	float GetMax() const { return MaxValue; }
	// The value moved by InValue within 0 and the maximum; nothing while inactive.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void ModifyValue(float InValue);
	// A new maximum, recorded and announced; an active attribute's value is clamped to it, and
	// a value that lands on it is announced as the maximum reached.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void SetMax(float InValue);
	// The steps taken pay out: recorded, announced, and the value back to 0 without a change
	// broadcast (the count starts over), active or not.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	void Consume();
	// Down to 0 (or a negative maximum); nothing while inactive.
	UFUNCTION(BlueprintCallable, Category = "Attribute")
	virtual void Reset() override;

	// Stores the value; a change of more than 0.0001 is recorded and broadcast, and reaching the
	// maximum exactly is announced after it.
	void SetValue(float NewValue);
	const TArray<FSimpleAttributeValueUpdate>& GetUpdates() const { return Updates; }

	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeChanged OnChanged;
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeNotify OnMaxReached;
	// Broadcast when the owner takes one step of the attribute (a maximum-health upgrade used).
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeNotify OnConsumed;
	UPROPERTY(BlueprintAssignable, Category = "Attribute")
	FSimpleAttributeNotify OnMaxChanged;

protected:
	UPROPERTY()
	float Value = 0.f;

public:
	UPROPERTY(EditAnywhere, Category = "Attribute")
	float MaxValue = 0.f;

private:
	UFUNCTION()
	void OnRep_Updates();

	// Host only: written at the ring's position, which then moves on.
	void RecordUpdate(uint8 UpdateType, float InValue);
	// SetMax's steps after the record, shared with the replay.
	void ApplyMax(float InValue);
	void ApplyConsume();

	UPROPERTY(ReplicatedUsing = OnRep_Updates)
	TArray<FSimpleAttributeValueUpdate> Updates;
	// The host's next slot to write; a client's next slot to read.
	int32 NextUpdateIndex = 0;
	// The host's last number issued; a client's last number applied.
	uint32 LastSequenceNumber = 0;
};
