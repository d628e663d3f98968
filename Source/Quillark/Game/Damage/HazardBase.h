#pragma once

#include "CoreMinimal.h"
#include "ZRNActor.h"
#include "HazardBase.generated.h"

class USceneComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHazardDisabledChanged, bool, bNewDisabledState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHazardActivateChanged, bool, bNewActiveState);

/**
 * An environmental hazard: switched on and off, or disabled entirely, on the server only; every
 * peer follows through the two replicated flags. A disabled hazard is inactive and refuses to be
 * switched on until it is enabled again.
 */
UCLASS()
class QUILLARK_API AHazardBase : public AZRNActor
{
	GENERATED_BODY()

public:
	AHazardBase();

	// Server only; nothing while disabled or when it is already so.
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	virtual void SetHazardActive(bool bActive);
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsHazardActive() const { return bHazardActive; }
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsHazardDisabled() const { return bHazardDisabled; }
	// Server only. Disabling switches the hazard off first; enabling does not switch it on.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Hazard")
	void DisableHazardEntirely(bool bDisable);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnHazardDisabledChanged OnHazardDisabledStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnHazardActivateChanged OnActivateStateChanged;

protected:
	// The switch's reaction, on the server at once and on clients when the flag arrives.
	UFUNCTION()
	virtual void OnRep_bHazardActive();
	UFUNCTION()
	void OnRep_HazardDisabled();

	UPROPERTY(VisibleAnywhere, Category = "Hazard")
	USceneComponent* DefaultRootComponent = nullptr;

	UPROPERTY(EditDefaultsOnly, ReplicatedUsing = OnRep_bHazardActive, Category = "Hazard")
	bool bHazardActive = true;

	UPROPERTY(ReplicatedUsing = OnRep_HazardDisabled)
	bool bHazardDisabled = false;

private:
	void SetDisabled(bool bDisable);
};
