#pragma once

#include "CoreMinimal.h"
#include "ZRNPooledActorComponent.h"
#include "HazardBehaviourComponentBase.generated.h"

class AHazardBase;

// The base of the components content puts on a hazard to switch it on and off or arm it. Only an
// active component changes its hazard, and only the server's changes count (the hazard refuses
// the others).
UCLASS(Abstract, ClassGroup = (Corvain))
class QUILLARK_API UHazardBehaviourComponentBase : public UZRNPooledActorComponent
{
	GENERATED_BODY()

public:
	UHazardBehaviourComponentBase();

	// Server only: off stops the component's tick and activity, on starts them again.
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	void DisableBehavior(bool bDisable);

	// The owner hazard was disabled or enabled.
	UFUNCTION()
	virtual void OnOwnerDisabledStateChanged(bool bNewDisabledState) {}

	virtual void BeginPlay() override;

	// Carried for content.
	UPROPERTY(EditAnywhere, Category = "Hazard")
	bool bOverrideTickIntervalOption = false;
	UPROPERTY(EditAnywhere, Category = "Hazard")
	float OverrideTickInterval = 0.f;

protected:
	// The owner when it is a live hazard.
	AHazardBase* GetOwnerHazard() const;
	void SetOwnerHazardActive(bool bActive) const;
	void SetOwnerHazardDisabled(bool bDisabled) const;
};
