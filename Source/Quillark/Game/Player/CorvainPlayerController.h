#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "CorvainSaveGameTypes.h"
#include "InventorySaveData.h"
#include "PersistentGameState.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainPlayerController.generated.h"

class AFirstPersonPlayerCharacter;
class APlayerCharacter;
class AServerRelay;
class UPlayerTetheringComponent;
class UCorvainSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainInputTypeChangedSignature);

// The game's player controller: the player's random seed, the co-op tether and save hand-over.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	ACorvainPlayerController();
	explicit ACorvainPlayerController(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;

	// Draws a seed of the controller's own.
	void SetRandomSeed();
	void SetRandomSeed(int32 NewSeed);

	void InitTethering(ACorvainPlayerController* Other);
	void ShutdownTethering();
	ACorvainPlayerController* GetTetherPartner() const { return TetherPartner.Get(); }

	UFUNCTION(BlueprintPure, Category = "Player")
	APlayerCharacter* GetThirdPersonPawn() const;

	UFUNCTION(BlueprintPure, Category = "Player")
	AFirstPersonPlayerCharacter* GetFirstPersonPawn() const;

	// Whether the room is ready for co-op play on this machine: it is part of the current map and
	// its streaming actor has it loaded and shown.
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsRoomMPGameReadyByRoomIndex(int32 RoomIndex) const;

	// Gives a joining client the host's persistent state for the co-op game.
	UFUNCTION(Client, Reliable)
	void ClientReceiveSaveState(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities);
	void ClientReceiveSaveState_Implementation(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities);

	// The player leaves the game-over or level-complete screen; true goes on with the run.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void OnDismissGameOver(bool RestartGame);

	UFUNCTION(Server, Reliable)
	void ServerOnDismissGameOver();
	void ServerOnDismissGameOver_Implementation();

	// The host restarted the run: the client forgets its own run state as the host did.
	UFUNCTION(Client, Reliable)
	void ClientHandleRestartGame();
	void ClientHandleRestartGame_Implementation();

	// The mouse cursor's look; the save game's input-device update calls it every frame.
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Input")
	void SelectMouseCursorStyle(EMouseCursorStyle MouseCursorStyle);

	// Tells the player a new controller was found; content shows the warning.
	UFUNCTION(BlueprintImplementableEvent, Category = "Input")
	void WarningNewController(UCorvainSaveGame* SaveGame);

	// Broadcast by the save game once the input device switched.
	UPROPERTY(BlueprintAssignable)
	FCorvainInputTypeChangedSignature OnInputTypeChanged;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	int32 RandomSeed = 0;

	// Brings this player to the tether partner.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UPlayerTetheringComponent* TetheringComponent = nullptr;

	// Carries the game's remote calls for this player; the server spawns it.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	AServerRelay* ServerRelay = nullptr;

private:
	void HandleWorldCleanup(UWorld* World);

	TWeakObjectPtr<ACorvainPlayerController> TetherPartner;
	FDelegateHandle WorldCleanupHandle;
};
