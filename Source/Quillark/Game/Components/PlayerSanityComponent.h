#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "Game/Progression/SanityState.h"
#include "PlayerSanityComponent.generated.h"

class UMetaModifierConnectionComponent;
class UPlayerSanityComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FSanityChangedSignature, float, DeltaSanity, float, SanityPercent, bool, bSanityStateChanged,
	const ASanityState*, NewSanityState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSanityEventSignature, UPlayerSanityComponent*, SanityComp);

/*
 * A player's sanity meter, from 0 to a maximum that connected meta-modifiers raise or lower;
 * they also scale losses and gains apart. Each peer keeps its own value from what reaches it:
 * nothing here replicates. Every change is announced by OnSanityChanged with the fraction after
 * it; reaching 0 from above or the maximum from below is a limit. Its current state is an actor
 * of the sanity-state class it is in.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerSanityComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UPlayerSanityComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	ASanityState* GetSanityState() const { return CurrentSanityState; }

	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetSanity() const { return CurrentSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetMaxSanity() const { return MaximumSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetModifiedMaxSanity() const { return ModifiedMaximumSanityValue; }
	// Delta scaled by the connected modifiers: losses and gains each by 1 plus the sum of their
	// factors minus 1, never below 0; unscaled for an owner that is no player character.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetModifiedSanityDelta(float Delta) const;
	// Sanity over the modified maximum within 0 .. 1; 0 while the maximum is not above 0.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetSanityPercent() const;
	UFUNCTION(BlueprintPure, Category = "Sanity")
	bool IsFullSanity() const { return CurrentSanityValue >= ModifiedMaximumSanityValue; }

	// Adds the scaled delta, clamped to 0 and the modified maximum, and announces the change;
	// an unchanged value away from the limits announces nothing.
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void ModifySanity(float Delta);
	// The base maximum moves by Amount, never below 0.
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void ModifyMaxSanity(float Amount);

	UPROPERTY(BlueprintAssignable, Category = "Sanity")
	FSanityChangedSignature OnSanityChanged;

	UPROPERTY(BlueprintAssignable, Category = "Sanity")
	FSanityEventSignature OnSanityMaxChanged;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	float InitialMaximumSanityValue = 100.f;

	// The value at begin play; a negative one means the maximum.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	float InitialSanityValue = -1.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Sanity")
	ASanityState* CurrentSanityState = nullptr;

	UPROPERTY(VisibleInstanceOnly, Category = "Sanity")
	float MaximumSanityValue = 100.f;

	UPROPERTY(VisibleInstanceOnly, Category = "Sanity")
	float CurrentSanityValue = 0.f;

	UPROPERTY(Transient)
	UMetaModifierConnectionComponent* MetaModConnectionComp = nullptr;

protected:
	UFUNCTION()
	void MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp);

private:
	// The modified maximum from the base and the modifiers' deltas; the value clamped to it
	// without an announcement.
	void RefreshModifiedMaximum();
	void ReportChange(float Delta, bool bLimitReached);

	float ModifiedMaximumSanityValue = -1.f;
};
