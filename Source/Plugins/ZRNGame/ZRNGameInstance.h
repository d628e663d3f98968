#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "Tickable.h"
#include "ZRNGameInstance.generated.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FZRNPhotoModeChangedSignature, bool /*bActive*/);

// The in-house game-instance base: the engine's game instance that also ticks every frame as
// an engine tickable object. Games override Init, OnStart, Shutdown and Tick and call these.
UCLASS()
class ZRNGAME_API UZRNGameInstance : public UGameInstance, public FTickableGameObject
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void OnStart() override;
	virtual void Shutdown() override;
	virtual void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer) override;
	// The overridable body of HandleNetworkError; the default is the engine's handling.
	virtual void HandleNetworkError_Implementation(ENetworkFailure::Type FailureType, bool bIsServer);

	virtual void Tick(float DeltaTime) override;
	virtual bool IsTickable() const override;
	virtual ETickableTickType GetTickableTickType() const override { return ETickableTickType::Conditional; }
	// Real-time work (saving) goes on while the game is paused.
	virtual bool IsTickableWhenPaused() const override { return true; }
	virtual TStatId GetStatId() const override { return TStatId(); }

	bool IsInitialized() const { return bInitialized; }

	// The context's world's game instance when it is one of these, else null.
	static UZRNGameInstance* TryGetInstance(const UObject* WorldContextObject);
	// Named flags of the game instance, for content conditions.
	bool HasFlag(FName Flag) const { return Flags.Contains(Flag); }
	void SetFlag(FName Flag, bool bSet);
	// Named counters of the game instance (0 until set); they last as long as the instance.
	int32 GetCounter(FName Counter) const { return Counters.FindRef(Counter); }
	void SetCounter(FName Counter, int32 Value) { Counters.Add(Counter, Value); }

	// Photo mode: entering or leaving it broadcasts OnPhotoModeChanged; setting the state it is
	// already in broadcasts nothing.
	void SetPhotoModeActive(bool bActive);
	bool IsPhotoModeActive() const { return bPhotoModeActive; }
	FZRNPhotoModeChangedSignature OnPhotoModeChanged;
	// The photo-mode menu's own switch (the menu is up), apart from the camera's state above.
	void SetIsPhotoModeEnabled(bool bEnabled) { bPhotoModeEnabled = bEnabled; }
	bool IsPhotoModeEnabled() const { return bPhotoModeEnabled; }

	// The visual-effects update, paused or disabled while a menu is up. Headless there is no
	// effects update: the requests are recorded for the menus and their tests.
	void SetEffectsUpdatePaused(bool bPaused) { bEffectsUpdatePaused = bPaused; }
	void SetEffectsUpdateDisabled(bool bDisabled) { bEffectsUpdateDisabled = bDisabled; }
	bool IsEffectsUpdatePaused() const { return bEffectsUpdatePaused; }
	bool IsEffectsUpdateDisabled() const { return bEffectsUpdateDisabled; }

private:
	TSet<FName> Flags;
	TMap<FName, int32> Counters;

	bool bInitialized = false;
	bool bPhotoModeActive = false;
	bool bPhotoModeEnabled = false;
	bool bEffectsUpdatePaused = false;
	bool bEffectsUpdateDisabled = false;
};
