#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PhysicsControllerComponent.generated.h"

class UPrimitiveComponent;

/*
 * Arbitrates one primitive's physics settings between the components of its actor: a component
 * claims control, changes the damping, mass, gravity or velocity through the controller, and
 * gives control back. A claim fails while another component holds control. The Restore calls
 * put back the values the primitive had when the controller first saw it.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UPhysicsControllerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The primitive whose physics it controls; the owner's root primitive when unset at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Physics")
	UPrimitiveComponent* ControlledComponent = nullptr;

	virtual void BeginPlay() override;

	UPrimitiveComponent* GetControlledComponent() const { return ControlledComponent; }
	// True when Claimant holds control or gets it now; false while another holds it.
	bool ClaimControl(const UObject* Claimant);
	void RelinquishControl(const UObject* Claimant);
	bool HasControl(const UObject* Claimant) const;

	// Each changes the primitive only for the holder of control.
	void SetDamping(const UObject* Claimant, float LinearDamping);
	void SetMass(const UObject* Claimant, float Mass);
	void SetEnableGravity(const UObject* Claimant, bool bEnable);
	void SetVelocity(const UObject* Claimant, const FVector& Velocity);
	// A velocity change.
	void AddImpulse(const UObject* Claimant, const FVector& Impulse);
	void RestoreDamping(const UObject* Claimant);
	void RestoreMass(const UObject* Claimant);
	void RestoreEnableGravity(const UObject* Claimant);

private:
	void CaptureDefaults();
	UPrimitiveComponent* ControlledBy(const UObject* Claimant) const;

	TWeakObjectPtr<const UObject> Holder;
	float DefaultDamping = 0.f;
	float DefaultMass = 1.f;
	bool bDefaultGravity = true;
	bool bDefaultsCaptured = false;
};
