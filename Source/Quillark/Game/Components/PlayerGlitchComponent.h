#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/PlayerGlitchTypes.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "PlayerGlitchComponent.generated.h"

class APlayerCharacter;
class APlayerGlitchProxy;

// The player's glitch state as two kinds of machine see it (the one owning the player, every
// other), replicated from the host, with a local override that never replicates. While a state
// shows the player glitched out, a proxy of its own on each machine stands where the player's
// mesh stood and the player is hidden, its collision switched.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerGlitchComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPlayerGlitchComponent();

	// Applies the state at once here (the player's mesh transform with it) and tells the host.
	void ChangeState(EPlayerGlitchState State, EPlayerGlitchTarget Target);
	// Follows the player's own visibility: a hidden player's proxy is hidden too.
	void SetVisibility(bool bVisible);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerChangeState(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform);
	virtual void ServerChangeState_Implementation(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform);
	bool ServerChangeState_Validate(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform) { return true; }

	EPlayerGlitchState GetAppliedState() const { return AppliedState; }

	UPROPERTY(EditDefaultsOnly, Category = "Glitch")
	TSubclassOf<APlayerGlitchProxy> ProxyClass;
	// The state shown on this machine changed.
	UPROPERTY(BlueprintAssignable, Category = "Glitch")
	FPlayerGlitchStateSignature OnLocalGlitchStateChanged;
	UPROPERTY(Transient)
	APlayerGlitchProxy* ActiveProxy = nullptr;
	// 0: the state shown on the machine owning the player; 1: on every other machine.
	UPROPERTY(Replicated)
	TArray<EPlayerGlitchState> CurrentStates;
	// Where the proxy stands, indexed like CurrentStates.
	UPROPERTY(Replicated, Transient)
	TArray<FTransform> CurrentMeshTransforms;

protected:
	void ApplyState(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform);
	APlayerCharacter* GetPlayer() const;

private:
	void ApplyShownState(APlayerCharacter& Player, EPlayerGlitchState Shown, EPlayerGlitchState Previous);
	APlayerGlitchProxy* SpawnProxy(APlayerCharacter& Player);
	bool IsProxyLive() const;
	// Why the host refuses a client's state (null: it takes it): Unchanged, or a proxy away from the player's mesh.
	const TCHAR* RefuseClientState(EPlayerGlitchState State, EPlayerGlitchTarget Target, const FTransform& MeshTransform) const;

	EPlayerGlitchState NonReplicatedState = EPlayerGlitchState::Normal;
	EPlayerGlitchState AppliedState = EPlayerGlitchState::Normal;
	FTransform NonReplicatedMeshTransform = FTransform::Identity;
	bool bProxyVisible = true;
	bool bPlayerShown = false;
	FLogRateLimiter RefusalWarnings;
};
