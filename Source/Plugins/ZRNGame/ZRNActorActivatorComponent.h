#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Math/NumericLimits.h"
#include "ZRNActorActivatorComponent.generated.h"

class UZRNActorActivatorComponent;
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZRNActorCameIntoViewSignature, UZRNActorActivatorComponent*, Activator);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FZRNActorActivationSignature, UZRNActorActivatorComponent*, Activator);

/**
 * Measures, each frame, where its owner stands to the players: the squared distance to the nearest
 * player's pawn and to the local player's, and whether the owner lies inside any player's view and
 * inside the local player's. Managers that ration work by distance and visibility read the four
 * values; nothing is activated by the component itself.
 *
 * Contract: the values are those of the component's last tick; before its first tick, or with no
 * player pawn, the distances are the largest float and the view flags false. A player's view is the
 * cone of ViewConeHalfAngle degrees around the rotation of its pawn's eyes. The local player is the
 * pawn of the first local player controller. OnCameIntoView is broadcast by the measurement that
 * finds the owner in the local player's view after one that did not. SetCountedAlwaysDeactivated
 * is counted: the owner is kept deactivated (hidden in game) while more requests are in than out.
 * While it is kept deactivated the owner's other components are switched off too: those that were
 * active are deactivated and those whose tick was enabled stop ticking, and exactly those are
 * switched back on when the last request is withdrawn. A component tagged "ZRNActivatorIgnore" is
 * left alone, one tagged "ZRNActivatorActiveIgnore" keeps its active state and one tagged
 * "ZRNActivatorTickIgnore" keeps its tick: their deactivation means more than "out of play" (a
 * progression key's clears account-wide progress).
 *
 * The owner is activated while a player's pawn stands within ActivationDistance of it and it is not
 * kept deactivated. OnActorActivated is broadcast when that begins (the first measurement that
 * finds it so, or the withdrawal of the last deactivation request) and OnActorDeactivated when it
 * ends; an owner starts deactivated and nothing is broadcast before its first measurement.
 */
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UZRNActorActivatorComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UZRNActorActivatorComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Measures at once (the tick calls it).
	void UpdateActivationValues();

	// One request to keep the owner deactivated (true) or its withdrawal (false; never below none).
	void SetCountedAlwaysDeactivated(bool bDeactivated);
	bool IsAlwaysDeactivated() const { return AlwaysDeactivatedCount > 0; }

	float GetDistanceSqToNearestPlayer() const { return DistanceSqToNearestPlayer; }
	float GetDistanceSqToLocalPlayer() const { return DistanceSqToLocalPlayer; }
	bool IsInAnyPlayersView() const { return bInAnyPlayersView; }
	bool IsInLocalPlayersView() const { return bInLocalPlayersView; }
	bool IsActorActivated() const { return bActorActivated; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Activation")
	float ViewConeHalfAngle = 60.f;

	// Distance from the nearest player's pawn within which the owner is active.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Activation")
	float ActivationDistance = 5000.f;

	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FZRNActorCameIntoViewSignature OnCameIntoView;
	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FZRNActorActivationSignature OnActorActivated;
	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FZRNActorActivationSignature OnActorDeactivated;

private:
	void MeasureActivationValues();
	// The cosine of ViewConeHalfAngle, worked out again only when the angle changed.
	float GetCosHalfAngle();
	// Brings the activation in line with the last measurement and the deactivation requests.
	void UpdateActorActivation();
	// Switches the owner's other components off, or back on, for the kept deactivation.
	void SwitchOwnerComponents(bool bKeptDeactivated);

	float DistanceSqToNearestPlayer;
	float DistanceSqToLocalPlayer;
	bool bInAnyPlayersView = false;
	bool bInLocalPlayersView = false;
	int32 AlwaysDeactivatedCount = 0;
	float CachedCosHalfAngle = 0.f;
	// The angle CachedCosHalfAngle was worked out for, by its bits.
	uint32 CachedHalfAngleBits = 0;
	bool bHasCachedCosHalfAngle = false;
	bool bMeasured = false;
	bool bActorActivated = false;
	// What the kept deactivation switched off, to switch back on as it was: nothing else.
	struct FSwitchedComponent
	{
		TWeakObjectPtr<UActorComponent> Component;
		bool bDeactivated = false;
		bool bTickWasEnabled = false;
	};
	TArray<FSwitchedComponent> SwitchedComponents;
};
