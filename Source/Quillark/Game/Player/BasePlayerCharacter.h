#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainCharacter.h"
#include "UObject/WeakObjectPtr.h"
#include "BasePlayerCharacter.generated.h"

class ABasePlayerCharacter;
class ACorvainPlayerController;
class ACorvainPlayerState;
class UInteractionManagerComponent;
class UMaterialParameterCollection;
struct FPlayerCharacterExtMoveData;
struct FSavedMove_PlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDisplayNameReplicatedSignature, ABasePlayerCharacter*, Player);

/*
 * Base of the player's pawns, the third-person character and the first-person one: the player
 * movement component, the interaction manager, the input bindings of the basic actions, and the
 * cache of the game's controller and player state that follows possession on every machine.
 *
 * Possession is followed by UpdateCachedPlayerController, run on the authority from
 * PossessedBy and UnPossessed and on clients from the controller and player-state
 * notifications. A pawn whose controller does not exist on this machine (the partner's character
 * on a client) keeps a null CachedController and runs OnPossessed again at each notification.
 * The last controller seen stays weakly held after unpossession, so the pawn's connection and
 * owning player still resolve while it is unpossessed.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ABasePlayerCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	ABasePlayerCharacter();
	explicit ABasePlayerCharacter(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void UnPossessed() override;
	virtual void OnRep_Controller() override;
	virtual void OnRep_PlayerState() override;
	virtual UNetConnection* GetNetConnection() const override;
	virtual UPlayer* GetNetOwningPlayer() override;

	// Every player pawn is a player: its hits are decided by the machine that controls it.
	virtual bool IsPlayer() const override { return true; }

	ACorvainPlayerController* GetCachedController() const { return CachedController; }

	// ---- Virtual operations, in slot order

	UFUNCTION(BlueprintCallable, Category = "Player")
	virtual ACorvainPlayerController* GetPlayerController() const;

	// The hooks of the predicted movement; the player movement component calls them.
	virtual void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) {}
	virtual void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove) {}
	virtual void ApplyMoveFlags(uint32 Flags) {}
	virtual void PrepareStateBeforeReplay() {}
	virtual void RestoreStateAfterReplay() {}
	virtual void StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData) {}
	virtual void ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData) {}
	virtual void UpdateStateBeforeMovement(float DeltaSeconds) {}

	// Opening a menu releases fire and interaction.
	virtual void HUDMenuOpened(UClass* MenuClass);
	// A menu the HUD opened closed again.
	virtual void HUDMenuClosed(UClass* MenuClass) {}
	virtual bool IsInteractionBlocked() const;
	virtual float GetCharacterMaxSpeed() const;
	virtual float GetCharacterMaxAcceleration() const;
	virtual void SetClientMovementAuthority(bool bEnable);
	// Whether the owning client's moves set this character's transform on the host now: the player
	// movement's client-authority switch on and not about to be cleared.
	bool IsPlayerMovementFlagged() const;

	// True: the movement component's default mode; false: parked in flying mode.
	UFUNCTION(BlueprintCallable, Category = "Player")
	virtual void SetPlayModeActive(bool bNewEnabled);

	virtual void OnPossessed();
	virtual void OnUnPossessed();
	virtual void DashHoldStarted();
	virtual void DashHoldEnded();

	UFUNCTION()
	virtual void OnSprintPressed() {}
	UFUNCTION()
	virtual void OnReloadPressed() {}
	UFUNCTION()
	virtual void OnFirePressed() {}
	UFUNCTION()
	virtual void OnFireReleased() {}

	UFUNCTION()
	virtual void HandleTurnRateAxis(float Value) {}
	UFUNCTION()
	virtual void HandleLookUpRateAxis(float Value) {}
	UFUNCTION()
	virtual void HandleMouseTurn(float Value) {}
	UFUNCTION()
	virtual void HandleMouseLookUp(float Value) {}
	UFUNCTION()
	virtual void HandleMoveForwardAxis(float Value) {}
	UFUNCTION()
	virtual void HandleMoveRightAxis(float Value) {}

	// The particle and material parameters of the player's position, every frame: the particle
	// globals of the local or the remote player and, for the local one, the collection's
	// "WorldLocation" (BasePlayerCharacterFeedback.cpp).
	virtual void UpdatePlayerMaterialParameters(float DeltaSeconds);

	// ---- Interaction and discovery input (BasePlayerCharacterInput.cpp)

	UFUNCTION()
	void OnDashPressed();
	UFUNCTION()
	void OnJumpPressed();
	UFUNCTION()
	void OnInteractPressed();
	UFUNCTION()
	void OnInteractReleased();
	UFUNCTION()
	void OnSecondaryInteractPressed();
	UFUNCTION()
	void OnSecondaryInteractReleased();
	UFUNCTION()
	void HandleDiscoverPressed();
	UFUNCTION()
	void HandleDiscoverReleased();

	// ---- Queries

	// Controlled here, or the pawn of this machine's first player controller.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsOwnedLocally() const;

	// Player controlled, with a live player state and a live playing controller of the game's.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsFullyPossessed() const;

	// Null without a live controller, and, when bRespectDisabled, while interaction is blocked.
	UInteractionManagerComponent* GetInteractionManager(bool bRespectDisabled) const;
	// In the air: the interaction manager then focuses only what allows use while jumping.
	virtual bool IsJumping() const;

	// ---- Blueprint events

	UFUNCTION(BlueprintImplementableEvent, Category = "Player")
	void ReceiveBeginPossessed();
	UFUNCTION(BlueprintImplementableEvent, Category = "Player")
	void ReceiveEndPossessed();
	UFUNCTION(BlueprintImplementableEvent, Category = "Player")
	void ReceiveSetPlayModeActive(bool bNewEnabled);
	UFUNCTION(BlueprintImplementableEvent, BlueprintPure, Category = "Player")
	UObject* GetPlayerCamera() const;

	// ---- Reflected state

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Player")
	UMaterialParameterCollection* LocalPlayerMaterialParams = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Player")
	UMaterialParameterCollection* GlobalMaterialParams = nullptr;

	UPROPERTY(Transient, BlueprintAssignable, Category = "Player")
	FDisplayNameReplicatedSignature OnDisplayNameReplicated;

	// Seconds the evasion button has been held.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	float TimeSpentHoldingDash = 0.f;

	// A held evasion becomes a sprint press after this long.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	float TimeDashNeedsToBeHeldBeforeSprint = 0.2f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	bool bDashHeld = false;

	UPROPERTY(Instanced, Transient, BlueprintReadOnly, Category = "Player")
	UInteractionManagerComponent* InteractionManager = nullptr;

	// The controller of the last possession seen on this machine.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	ACorvainPlayerController* CachedController = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player")
	ACorvainPlayerState* CachedPlayerState = nullptr;

	// The controller id of the possessing player controller.
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Player")
	int32 PlayerIdx = 0;

	UPROPERTY(EditAnywhere, EditConst, BlueprintReadWrite, Category = "Player")
	bool IsFocused = false;

protected:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
	virtual void OnRep_DisplayName() override;

	void UpdateCachedPlayerController();

private:
	// The common gates of the interaction handlers: gameplay ready, a live controller, not
	// blocked (when bCheckBlocked), an interaction manager.
	bool PassesInteractionGates(bool bCheckBlocked) const;
	void CancelPressedInteraction();

	// Outlives unpossession for the net fallbacks.
	TWeakObjectPtr<ACorvainPlayerController> LastCachedController;
};
