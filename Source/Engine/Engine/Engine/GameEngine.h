#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Templates/SharedPointer.h"
#include "GameEngine.generated.h"

class IInputDevice;
class UGameInstance;

// The engine of a running game: owns the game instance and runs the frame (see Engine/World.h).
UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UGameEngine();

	// Creates the game instance (class from "GameInstanceClass") and its local player, then Init.
	virtual void Init() override;
	// The game instance opens its start map.
	virtual void Start() override;
	// Ends play, shuts the game instance down and destroys the worlds.
	virtual void PreExit() override;
	virtual void Tick(float DeltaSeconds, bool bIdleMode = false) override;

	UGameInstance* GetGameInstance() const { return GameInstance; }

	// Polled every frame, in the order added, after travel and before the worlds tick.
	void AddInputDevice(TSharedPtr<IInputDevice> Device);
	const TArray<TSharedPtr<IInputDevice>>& GetInputDevices() const { return InputDevices; }
	// Whether any device still has scripted input to send.
	bool HasPendingScriptedInput() const;

	UPROPERTY(Transient)
	UGameInstance* GameInstance = nullptr;

private:
	TArray<TSharedPtr<IInputDevice>> InputDevices;
};
