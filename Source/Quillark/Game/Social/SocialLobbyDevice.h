#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Social/SocialLobbyDeviceState.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptInterface.h"
#include "SocialLobbyDevice.generated.h"

class AController;
class ACorvainPlayerController;
class APlayerCharacter;
class IDespawnableActorSerializer;
class UCorvainSocialManager;
class UDespawnableActorComponent;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMinimapObject;
class USphereComponent;
class USocialLobbyDeviceScreenWidget;

// What a co-op client starts with when it joins at a lobby device.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialLobbyDevicePlayerLoadout
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	float MaxHealth = 3.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	int32 ProficiencyLevel = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	int32 ConsumableSlots = 1;
};

/*
 * The device in the world through which a player starts co-op play, and where a joining client
 * appears. A small state machine follows the social manager's multiplayer state: a player at it
 * interacts (the lobby screen opens), matchmaking finds a session, the entering sequence plays
 * while the travel waits, and the leaving sequence plays on arrival. A device used for co-op is
 * disabled, and saved so with its room; a session that ends within the grace period frees it.
 */
UCLASS(Blueprintable, Config = Engine)
class QUILLARK_API ASocialLobbyDevice : public AActor
{
	GENERATED_BODY()

public:
	ASocialLobbyDevice();
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// Where a joining client's character appears: the content's join transform, put on the
	// floor found within 300 units above or below it.
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	FTransform GetFloorCorrectedJoinSpawnTransform() const;
	// The content's join point; the device's own transform unless content says otherwise.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Lobby")
	FTransform GetJoinSpawnTransform() const;
	virtual FTransform GetJoinSpawnTransform_Implementation() const { return GetActorTransform(); }

	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void ShowLobbyScreen();
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void HideLobbyScreen();
	// Called by the entering sequence when it is done: the held travel goes on (in simulation
	// mode the leaving sequence starts instead).
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void NotifyEntered();
	// Called by the leaving sequence when it is done.
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void NotifyLeft();

	UFUNCTION(BlueprintPure, Category = "Lobby")
	bool IsDevTesting(int32 TestIndex) const { return false; }
	UFUNCTION(BlueprintPure, Category = "Lobby")
	static bool IsNewCinematicsMode();
	UFUNCTION(BlueprintPure, Category = "Lobby")
	static bool IsSimulationMode();
	// The Swamp before its first play is done.
	UFUNCTION(BlueprintPure, Category = "Lobby")
	bool IsSwampFirstPlay() const;

	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void ManualEnterExit() {}
	UFUNCTION(NetMulticast, Reliable)
	void Multicast_PerformEnterExit(bool bEnter);
	virtual void Multicast_PerformEnterExit_Implementation(bool bEnter) {}

	UFUNCTION()
	void SerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	void StartHosting();
	void StartJoining();
	void StartInvite();
	void InviteSent() { bInviteSent = true; }
	void Abort();
	// A network error is about to be shown while the device is in use: its interaction is over.
	virtual void NotifyCancelled();
	bool ShouldBeDisabled() const { return bUsed; }
	bool ShouldBeInactive() const;
	bool IsWorking() const { return CurrentState > ESocialLobbyDeviceState::Active; }
	const FSocialLobbyDevicePlayerLoadout& GetClientLoadout() const { return ClientLoadout; }
	// Eases the material towards lit (dark while disabled); nothing calls it, content may.
	void TickMaterialState(float DeltaSeconds);
	// Whether Character's spawn record names this device; a match is cleared.
	bool ConsumeSpawnRecord(APlayerCharacter& Character) const;
	void EndInteraction();

	// Content hooks; no native bodies.
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void OnBeginInteract();
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void OnEndInteract();
	UFUNCTION(BlueprintNativeEvent, Category = "Lobby")
	void OnEnterDevice();
	UFUNCTION(BlueprintNativeEvent, Category = "Lobby")
	void OnLeaveDevice();
	virtual void OnEnterDevice_Implementation() {}
	virtual void OnLeaveDevice_Implementation() {}
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void OnLobbyDeviceStateChanged();
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void ApplyMaterialParameters(float Alpha);

	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextGoOnline;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextConnecting;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextInMultiplayer;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextNotUnlockedMultiplayer;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextFindingWorld;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextLeftStartRoom;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextAlreadyUsed;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextDisabledGameplayTag;
	UPROPERTY(EditAnywhere, Category = "Text")
	FText TextDownloadNotComplete;

	// The lobby screen to push.
	UPROPERTY(EditAnywhere, Category = "Lobby")
	TSubclassOf<USocialLobbyDeviceScreenWidget> MenuClass;
	// Seconds after a use during which a change of the multiplayer status frees the device again.
	UPROPERTY(EditAnywhere, Category = "Lobby")
	float ReuseGracePeriod = 45.0f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	FSocialLobbyDevicePlayerLoadout ClientLoadout;
	// A local player character with any of these may not use the device.
	UPROPERTY(EditAnywhere, Category = "Lobby")
	TArray<FGameplayTag> DisabledGameplayTags;

	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;

	UPROPERTY(VisibleAnywhere, Category = "Components")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Components")
	UDespawnableActorComponent* Despawnable = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	ESocialLobbyDeviceState CurrentState = ESocialLobbyDeviceState::Inactive;

	float StateTime = 0.0f;
	float MaterialAlpha = 0.0f;
	// World seconds of the last co-op use; -1 for never.
	float LastUseTime = -1.0f;
	bool bUsed = false;
	bool bInviteSent = false;
	// The states of the use under way, for its log line.
	FString Trip;

protected:
	UFUNCTION()
	void OnInteract(AController* InteractingController);
	UFUNCTION()
	void OnWantsFocus(ACorvainPlayerController* InteractingController);
	UFUNCTION()
	void HandleGetInteractArgs(AController* InteractingController);
	UFUNCTION()
	void OnConnectionStateChanged();
	UFUNCTION()
	void OnMultiplayerStatusChanged();

	void BeginInteraction();
	void BeginClientLeaving();
	void ChangeState(ESocialLobbyDeviceState NewState);
	void ProcessUpdatedState() { RefreshLabel(); }
	// What HandleGetInteractArgs injects.
	FInteractionArgs BuildInteractArgs(AController* InteractingController) const;

private:
	void TickState();
	void LogTrip(ESocialLobbyDeviceState NewState);
	// The multiplayer state allows a use: offline, online or matchmaking.
	bool IsUsableMultiplayerState() const;
	bool HasDisabledTag(const APlayerCharacter* Character) const;
	void StartMatchmaking(bool bAsHost);
	void BindSocial(bool bBind);
	void RefreshLabel();
};
