#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"
#include "Templates/SubclassOf.h"
#include "PlayerController.generated.h"

class AHUD;
class APlayerCameraManager;
class UNetConnection;
class ULocalPlayer;
class UPlayer;

DECLARE_DELEGATE_RetVal(bool, FCanUnpause);

// The controller of a human player.
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();
	explicit APlayerController(const FObjectInitializer& ObjectInitializer);

	// The local player or (later) the connection this controller belongs to.
	UPROPERTY(Transient)
	UPlayer* Player = nullptr;

	// The client connection on a server; set by the net driver.
	UNetConnection* NetConnection = nullptr;

	uint8 NetPlayerIndex = 0;

	UPROPERTY(BlueprintReadOnly, Category = "PlayerController")
	APlayerCameraManager* PlayerCameraManager = nullptr;

	UPROPERTY(EditAnywhere, Category = "PlayerController")
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;

	virtual void SetPlayer(UPlayer* InPlayer);
	UPlayer* GetNetOwningPlayer() override { return Player; }
	virtual UNetConnection* GetNetConnection() const override { return Player != nullptr ? NetConnection : nullptr; }
	ULocalPlayer* GetLocalPlayer() const;

	// Pause through the game mode; returns whether the pause state changed.
	virtual bool SetPause(bool bPause, FCanUnpause CanUnpauseDelegate = FCanUnpause());
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual bool IsPaused() const;

	AHUD* GetHUD() const { return MyHUD; }
	template <class T>
	T* GetHUD() const { return Cast<T>(MyHUD); }
	virtual void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);

	// Travel to another server or map; networking comes later, so only local maps open.
	virtual void ClientTravel(const FString& URL, ETravelType TravelType, bool bSeamless = false);
	// Runs a console command as if typed by this player.
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);

	virtual void SpawnPlayerCameraManager();

protected:
	UPROPERTY(Transient)
	AHUD* MyHUD = nullptr;

private:
	void InitPlayerControllerDefaults();
};
